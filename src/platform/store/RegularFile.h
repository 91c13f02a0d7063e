#pragma once

#include <cstddef>
#include <string>

namespace cf {

/// Reads a whole file from outside the program into `text`. Only a regular file of at most
/// `maxBytes` is read: a folder, a FIFO or a device (`/dev/zero`) is refused without waiting
/// on it, and a larger file without reading past the limit. False with `error` saying what
/// is wrong ("cannot be read", "is not a regular file", "larger than N bytes").
bool ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& text,
                     std::string& error);

}  // namespace cf

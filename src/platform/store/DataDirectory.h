#pragma once

#include <optional>
#include <string>

namespace cf {

/// Where the game keeps its files: the --data-dir value when given, else
/// $XDG_DATA_HOME/chromafield, where an unset, empty or relative XDG_DATA_HOME means
/// $HOME/.local/share. Empty when neither the flag nor HOME gives a place.
std::string ResolveDataDirectory(const std::optional<std::string>& flag);

/// Creates `dir` with its parents if needed and checks that a file can be written in it;
/// on failure returns false and fills `error` with a message naming the directory.
bool EnsureWritableDirectory(const std::string& dir, std::string& error);

}  // namespace cf

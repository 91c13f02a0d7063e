#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <span>
#include <string>

namespace cf {

/// Writes RGBA8 pixels stored bottom row first (as GL reads them) to a PNG, top row first.
/// False, with an error naming the file, when it cannot be written.
bool WritePngBottomUp(const std::string& path, glm::ivec2 size, std::span<const std::uint8_t> rgba);

/// Reads the current framebuffer (the back buffer, before the swap) and writes it to a PNG.
bool SaveScreenshot(const std::string& path, glm::ivec2 size);

}  // namespace cf

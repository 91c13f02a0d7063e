#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace cf {

/// The screen pixel over the arena point (x, cube height, z); nothing, with `error` set, when
/// no main camera is loaded or the point lies behind it.
std::optional<glm::vec2> ArenaPointOnScreen(float x, float z, std::string& error);

/// The centre in screen pixels of the active button or toggle whose object has this name;
/// nothing when there is none.
std::optional<glm::vec2> PressableCenterOnScreen(std::string_view name);

}  // namespace cf

#pragma once

#include <SDL.h>
#include <glm/vec2.hpp>

namespace cf {

/// True for the mouse events SDL makes from touches and the touch events it makes from the
/// mouse: feeding both would paint twice for one tap.
bool IsSynthesizedPointerEvent(const SDL_Event& event);

/// A touch position in SDL's normalised 0..1 window coordinates, in pixels.
glm::vec2 TouchToPixels(float normalizedX, float normalizedY, glm::ivec2 windowSize);

}  // namespace cf

/*
 * Sorts real pointer input from the copies SDL makes of it, by the special device ids SDL puts on
 * them, and scales touch positions to pixels.
 */
#include "platform/sdl/SdlEventFilter.h"

namespace cf {

bool IsSynthesizedPointerEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return event.button.which == SDL_TOUCH_MOUSEID;
        case SDL_MOUSEMOTION:
            return event.motion.which == SDL_TOUCH_MOUSEID;
        case SDL_MOUSEWHEEL:
            return event.wheel.which == SDL_TOUCH_MOUSEID;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            return event.tfinger.touchId == SDL_MOUSE_TOUCHID;
        default:
            return false;
    }
}

// The caller picks the pixel space by the size it passes: 0.5, 0.25 in 1080 x 1920 gives 540, 480.
glm::vec2 TouchToPixels(float normalizedX, float normalizedY, glm::ivec2 windowSize) {
    return {normalizedX * static_cast<float>(windowSize.x),
            normalizedY * static_cast<float>(windowSize.y)};
}

}  // namespace cf

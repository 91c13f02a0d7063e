/*
 * Checks how SDL pointer input is sorted and scaled. SDL can report one touch or click twice, as a
 * mouse event and as a finger event, and marks the made-up twin with a reserved device id. The
 * small builders below make events carrying a chosen id, which the tests pass to
 * IsSynthesizedPointerEvent; TouchToPixels is checked separately.
 */
#include "platform/sdl/SdlEventFilter.h"

#include <gtest/gtest.h>

namespace cf {
namespace {

// SDL_Event is a union, so it is zeroed first and then only the member that belongs to the type is
// filled in.
SDL_Event MouseButton(Uint32 type, Uint32 which) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    return event;
}

SDL_Event MouseMotion(Uint32 which) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    return event;
}

// A finger event is told apart by its touch device, not by the finger's own id, which stays 0
// here.
SDL_Event Finger(Uint32 type, SDL_TouchID touchId) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = touchId;
    return event;
}

TEST(SdlEventFilter, DropsOnlyTheTwinsSdlMakesUp) {
    struct Case {
        const char* what;
        SDL_Event event;
        bool synthesized;
    };
    // Mouse events are twins when they carry SDL_TOUCH_MOUSEID, finger events when they carry
    // SDL_MOUSE_TOUCHID; ordinary ids such as 0 and 3 must pass.
    const Case cases[] = {
        {"real mouse press", MouseButton(SDL_MOUSEBUTTONDOWN, 0), false},
        {"real mouse release", MouseButton(SDL_MOUSEBUTTONUP, 0), false},
        {"real mouse motion", MouseMotion(0), false},
        {"mouse press made from a touch", MouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID),
         true},
        {"mouse release made from a touch", MouseButton(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID),
         true},
        {"mouse motion made from a touch", MouseMotion(SDL_TOUCH_MOUSEID), true},
        {"real finger down", Finger(SDL_FINGERDOWN, 3), false},
        {"real finger motion", Finger(SDL_FINGERMOTION, 3), false},
        {"real finger up", Finger(SDL_FINGERUP, 3), false},
        {"finger down made from the mouse", Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID), true},
        {"finger motion made from the mouse", Finger(SDL_FINGERMOTION, SDL_MOUSE_TOUCHID), true},
        {"finger up made from the mouse", Finger(SDL_FINGERUP, SDL_MOUSE_TOUCHID), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsSynthesizedPointerEvent(c.event), c.synthesized) << c.what;
    }
}

TEST(SdlEventFilter, IgnoresOtherEventsWhateverTheirBytes) {
    // A key event shares the union with the pointer fields; its bytes must not be read as one.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    // Written through the mouse member on purpose: a filter that looked at the id before the type
    // would take this key press for a twin.
    key.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(IsSynthesizedPointerEvent(key));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(IsSynthesizedPointerEvent(quit));
}

TEST(SdlEventFilter, TouchPositionsScaleToThePixelGrid) {
    EXPECT_EQ(TouchToPixels(0.0f, 0.0f, {540, 960}), glm::vec2(0.0f, 0.0f));
    // 0.5 * 540 = 270 and 0.25 * 960 = 240 are exact in floating point, so plain equality works.
    EXPECT_EQ(TouchToPixels(0.5f, 0.25f, {540, 960}), glm::vec2(270.0f, 240.0f));
    // The far edge maps to the full size, one past the last pixel index, with no clamping.
    EXPECT_EQ(TouchToPixels(1.0f, 1.0f, {1080, 1920}), glm::vec2(1080.0f, 1920.0f));
}

}  // namespace
}  // namespace cf

/*
 * Collects pointer and finger events in pending fields and publishes them together in BeginFrame,
 * so answers stay the same between two calls. Finger events are queued in order for the touch
 * list, while one primary finger also drives the pointer.
 */
#include "platform/scene/Input.h"

#include <algorithm>

namespace cf {

void Input::PointerDown(glm::vec2 position) {
    pendingPress_ = true;
    pendingHeldAfter_ = true;
    pendingPosition_ = position;
}

void Input::PointerUp(glm::vec2 position) {
    // Leaves a pending press alone, so a down and up between two frames report pressed and
    // released together, with held false.
    pendingRelease_ = true;
    pendingHeldAfter_ = false;
    pendingPosition_ = position;
}

void Input::PointerMove(glm::vec2 position) {
    pendingPosition_ = position;
}

void Input::FingerDown(int fingerId, glm::vec2 position) {
    pendingFingers_.push_back({fingerId, position, TouchPhase::Began});
    // A second finger joins only the touch list. After the primary lifts, fingers already down
    // don't take over; the next one to land does.
    if (primaryFinger_ < 0) {
        primaryFinger_ = fingerId;
        PointerDown(position);
    }
}

void Input::FingerMove(int fingerId, glm::vec2 position) {
    pendingFingers_.push_back({fingerId, position, TouchPhase::Moved});
    if (fingerId == primaryFinger_) {
        PointerMove(position);
    }
}

void Input::FingerUp(int fingerId, glm::vec2 position) {
    pendingFingers_.push_back({fingerId, position, TouchPhase::Ended});
    if (fingerId == primaryFinger_) {
        primaryFinger_ = -1;
        PointerUp(position);
    }
}

void Input::BeginFrame() {
    pressedThisFrame_ = pendingPress_;
    releasedThisFrame_ = pendingRelease_;
    // Not cleared below, unlike press and release: held must persist through frames without
    // events.
    held_ = pendingHeldAfter_;
    position_ = pendingPosition_;
    pendingPress_ = false;
    pendingRelease_ = false;

    // Fingers that ended last frame leave; the others stand still unless an event moves them.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
    }
    for (const PendingFinger& f : pendingFingers_) {
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&f](const Touch& t) { return t.fingerId == f.fingerId; });
        if (it == touches_.end()) {
            touches_.push_back({f.fingerId, f.position, f.phase});
            continue;
        }
        it->position = f.position;
        // A finger that began this frame keeps saying so even if it also moved.
        if (it->phase != TouchPhase::Began || f.phase == TouchPhase::Ended) {
            it->phase = f.phase;
        }
    }
    pendingFingers_.clear();
}

UiPixelRect Input::SafeArea() const {
    const glm::vec2 size(screenSize_);
    // A 540 by 960 screen with insets 0, 40, 0, 20 gives (0, 40) to (540, 940).
    const UiPixelRect safe{{safeInsets_.x, safeInsets_.y},
                           {size.x - safeInsets_.z, size.y - safeInsets_.w}};
    if (safe.max.x <= safe.min.x || safe.max.y <= safe.min.y) {
        return {glm::vec2(0.0f), size};
    }
    return safe;
}

}  // namespace cf

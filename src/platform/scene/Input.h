#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/scene/UiPixelRect.h"

namespace cf {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen, in pixels with the origin at the top left.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

/// Pointer and touch state for the current frame. A backend feeds it raw events between
/// frames; `BeginFrame` turns them into this frame's pressed/held/released answers.
class Input {
public:
    /// Backend side: the primary pointer (mouse button 0 or the first finger) went down or up.
    void PointerDown(glm::vec2 position);
    void PointerUp(glm::vec2 position);
    void PointerMove(glm::vec2 position);
    /// Backend side: a finger event; also drives the primary pointer for the first finger.
    void FingerDown(int fingerId, glm::vec2 position);
    void FingerMove(int fingerId, glm::vec2 position);
    void FingerUp(int fingerId, glm::vec2 position);

    /// Called by the frame loop before the frame's updates.
    void BeginFrame();

    bool PointerPressedThisFrame() const { return pressedThisFrame_; }
    bool PointerHeld() const { return held_; }
    bool PointerReleasedThisFrame() const { return releasedThisFrame_; }
    glm::vec2 PointerPosition() const { return position_; }
    const std::vector<Touch>& Touches() const { return touches_; }

    bool IsMobilePlatform() const { return mobile_; }
    void SetMobilePlatform(bool mobile) { mobile_ = mobile; }
    glm::ivec2 ScreenSize() const { return screenSize_; }
    void SetScreenSize(glm::ivec2 size) { screenSize_ = size; }
    /// Pixels that notches, rounded corners and system bars take from each edge: left, top,
    /// right, bottom.
    glm::vec4 SafeInsets() const { return safeInsets_; }
    void SetSafeInsets(glm::vec4 insets) { safeInsets_ = insets; }
    /// The part of the screen clear of the insets; the whole screen when they leave nothing.
    UiPixelRect SafeArea() const;
    /// Refresh rate the display reports; 0 when it reports none.
    int RefreshRate() const { return refreshRate_; }
    void SetRefreshRate(int hz) { refreshRate_ = hz; }

private:
    struct PendingFinger {
        int fingerId = 0;
        glm::vec2 position{0.0f};
        TouchPhase phase = TouchPhase::Began;
    };

    bool pressedThisFrame_ = false;
    bool releasedThisFrame_ = false;
    bool held_ = false;
    bool pendingPress_ = false;
    bool pendingRelease_ = false;
    bool pendingHeldAfter_ = false;
    glm::vec2 position_{0.0f};
    glm::vec2 pendingPosition_{0.0f};
    std::vector<Touch> touches_;
    std::vector<PendingFinger> pendingFingers_;
    int primaryFinger_ = -1;
    bool mobile_ = false;
    glm::ivec2 screenSize_{540, 960};
    glm::vec4 safeInsets_{0.0f};
    int refreshRate_ = 60;
};

}  // namespace cf

#pragma once

#include <string_view>

#include "core/CanvasType.h"
#include "platform/core/Component.h"

namespace cf {

class Animator;

/// Base of every full screen. Screens are opened and closed only through `UICanvasManager`,
/// which calls these operations.
class UICanvasElement : public Component {
public:
    /// Shows the screen.
    virtual void Activate() = 0;
    /// Hides the screen (at once, or through its exit animation).
    virtual void Deactivate() = 0;
    /// Which screen this is, for callers that open it by kind.
    virtual CanvasType Type() const = 0;
    /// Called after a clear of the stack dropped this screen (it was hidden first). A screen
    /// that holds the game paused or waits for an answer ends that here.
    virtual void OnDroppedFromStack() {}

    /// Disables every UI graphic under the screen, inactive children included.
    void HideAllUIFromView();

    /// The end of the exit animation: the screen hides.
    void OnExitAnimationCompleted();

protected:
    /// Plays the exit through `animator` (its bool "Active" goes false), or hides at once when
    /// no running animator would play it.
    void PlayExit(Animator* animator);
    /// Hides the screen and returns true when `name` is the exit animation's end event.
    bool EndExitOn(std::string_view name);
};

}  // namespace cf

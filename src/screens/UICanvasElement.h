#pragma once

#include <string_view>

#include "core/CanvasType.h"
#include "platform/scene/Component.h"

namespace cf {

class Animator;

/// Base of every full screen. Screens are opened and closed only through `UICanvasManager`,
/// which calls these operations.
class UICanvasElement : public Component {
public:
    /// Unscaled seconds a newly opened screen holds its presses: one that opens under a tapping
    /// finger must not take the next tap before it is seen.
    static constexpr float kPressGrace = 0.3f;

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

    /// The stack shows the screen: the pointer finds it again and, when it was just `opened`,
    /// its widgets take no press that begins in the next `kPressGrace`.
    void ShownByStack(bool opened);
    /// Whether a press now reaches the screen's widgets (false in the grace after opening).
    bool TakesPresses() const;

    /// The end of the exit animation: the screen hides.
    void OnExitAnimationCompleted();

protected:
    /// Plays the exit through `animator` (its bool "Active" goes false), or hides at once when
    /// no running animator would play it. A screen on its way out no longer catches the pointer,
    /// so play answers at once.
    void PlayExit(Animator* animator);
    /// Hides the screen and returns true when `name` is the exit animation's end event.
    bool EndExitOn(std::string_view name);
};

}  // namespace cf

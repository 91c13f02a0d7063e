#pragma once

#include <string_view>

#include "platform/Animator.h"
#include "platform/Ref.h"
#include "screens/SuccessGameMultiplierController.h"
#include "screens/UICanvasElement.h"

namespace cf {

/// The level-won screen. Once its entrance animation has ended, a tap anywhere outside the UI
/// stops every tween and reopens the boot scene, which loads the next level.
class SuccessGameCanvas : public UICanvasElement {
public:
    /// Makes the screen's object active; its entrance animation starts.
    void Activate() override;
    /// Plays the exit animation (bool "Active" false), which hides the screen at its end.
    void Deactivate() override;
    CanvasType Type() const override { return CanvasType::SuccessGameCanvas; }

    /// Last frame of the entrance animation: taps may leave the screen from now on.
    void OnEntranceAnimationCompleted() { canContinue_ = true; }
    /// Last frame of the exit animation.
    void OnExitAnimationCompleted();

    bool ADWaiting() const { return adWaiting_; }
    void SetADWaiting(bool waiting) { adWaiting_ = waiting; }
    bool CanContinue() const { return canContinue_; }

    Animator* Anim() const { return anim_.Get(); }
    void SetAnim(Animator* anim) { anim_ = anim; }
    SuccessGameMultiplierController* MultiplierController() const {
        return successGameMultiplierController_.Get();
    }
    void SetMultiplierController(SuccessGameMultiplierController* controller) {
        successGameMultiplierController_ = controller;
    }

    bool OnAnimationEvent(std::string_view name) override;

protected:
    void OnUpdate() override;

private:
    bool adWaiting_ = false;
    Ref<Animator> anim_;
    Ref<SuccessGameMultiplierController> successGameMultiplierController_;
    bool canContinue_ = false;
    // The boot scene is requested once; its load replaces this screen's scene.
    bool leaving_ = false;
};

}  // namespace cf

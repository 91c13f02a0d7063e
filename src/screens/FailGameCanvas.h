#pragma once

#include "platform/core/CompletionSource.h"
#include "platform/core/Ref.h"
#include "platform/scene/Animator.h"
#include "platform/ui/Image.h"
#include "screens/UICanvasElement.h"

namespace cf {

/// The failure screen with a revive offer: a bar fills over `TotalReviveTimer` seconds of
/// scaled time, and `ReviveTask` gives the player's answer, true for a revive.
class FailGameCanvas : public UICanvasElement {
public:
    static constexpr float TotalReviveTimer = 5.0f;

    /// Shows the screen with a fresh, unanswered `ReviveTask` and the countdown from 0.
    void Activate() override;
    void Deactivate() override;
    CanvasType Type() const override { return CanvasType::FailGameCanvas; }

    /// The answer of this showing; the first completion wins. Copies share the answer.
    CompletionSource<bool> ReviveTask() const { return reviveTask_; }

    /// The player revived: the answer is true, unless already given.
    void OnReviveCompleted();
    /// Declining is the same as the countdown running out.
    void OnNoThanksPressed() { OnEndTimer(); }
    /// Ends the offer (bool "Revive" false); the answer is false, unless already given.
    void OnEndTimer();

    float ReviveTimer() const { return reviveTimer_; }
    Image* FillBarRevive() const { return fillBarRevive_.Get(); }
    void SetFillBarRevive(Image* bar) { fillBarRevive_ = bar; }
    Animator* Anim() const { return anim_.Get(); }
    void SetAnim(Animator* anim) { anim_ = anim; }

protected:
    void OnUpdate() override;

private:
    CompletionSource<bool> reviveTask_;
    Ref<Image> fillBarRevive_;
    Ref<Animator> anim_;
    float reviveTimer_ = 0.0f;
};

}  // namespace cf

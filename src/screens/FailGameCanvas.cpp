#include "screens/FailGameCanvas.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/scene/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

namespace cf {

void FailGameCanvas::Activate() {
    GetGameObject().SetActive(true);
    // Replaced on each showing, since a completed source would keep its old answer.
    reviveTask_ = CompletionSource<bool>();
    if (Animator* anim = anim_.Get()) {
        anim->SetBool("Revive", true);
    }
    reviveTimer_ = 0.0f;
}

void FailGameCanvas::Deactivate() {
    GetGameObject().SetActive(false);
}

void FailGameCanvas::OnReviveCompleted() {
    reviveTask_.TrySetResult(true);
}

void FailGameCanvas::OnEndTimer() {
    if (Animator* anim = anim_.Get()) {
        anim->SetBool("Revive", false);
    }
    reviveTask_.TrySetResult(false);
}

void FailGameCanvas::OnUpdate() {
    // Stops a finished countdown from ending the offer again every frame.
    if (reviveTimer_ >= TotalReviveTimer) {
        return;
    }
    reviveTimer_ += Engine::Current().GetTime().DeltaTime();
    if (Image* bar = fillBarRevive_.Get()) {
        // At 2.5 of 5 seconds the bar is half full.
        bar->SetFillAmount(std::clamp(reviveTimer_ / TotalReviveTimer, 0.0f, 1.0f));
    }
    if (reviveTimer_ >= TotalReviveTimer) {
        OnEndTimer();
    }
}

}  // namespace cf

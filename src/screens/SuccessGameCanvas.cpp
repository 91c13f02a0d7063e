#include "screens/SuccessGameCanvas.h"

#include "combat/MiscUtility.h"
#include "core/SceneLoadManager.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TweenService.h"

namespace cf {

void SuccessGameCanvas::Activate() {
    GetGameObject().SetActive(true);
}

void SuccessGameCanvas::Deactivate() {
    if (Animator* anim = anim_.Get(); anim != nullptr && anim->IsActiveAndEnabled()) {
        anim->SetBool("Active", false);
        return;
    }
    // Nothing would play the exit animation: hide at once.
    GetGameObject().SetActive(false);
}

void SuccessGameCanvas::OnExitAnimationCompleted() {
    GetGameObject().SetActive(false);
}

bool SuccessGameCanvas::OnAnimationEvent(std::string_view name) {
    if (name == "OnEntranceAnimationCompleted") {
        OnEntranceAnimationCompleted();
        return true;
    }
    if (name == "OnExitAnimationCompleted") {
        OnExitAnimationCompleted();
        return true;
    }
    return false;
}

void SuccessGameCanvas::OnUpdate() {
    Engine& engine = Engine::Current();
    if (!canContinue_ || leaving_ || !engine.GetInput().PointerPressedThisFrame() ||
        MiscUtility::IsPointerOverUIObject()) {
        return;
    }
    leaving_ = true;
    Tweens().KillAll();
    engine.Scenes().LoadAsync(SceneLoadManager::kBootScene, LoadSceneMode::Single);
}

}  // namespace cf

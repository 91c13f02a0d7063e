/*
 * Gives screens a common way to hide: PlayExit starts the exit animation, and its end event,
 * passed to EndExitOn, turns the object off.
 */
#include "screens/UICanvasElement.h"

#include <vector>

#include "platform/scene/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiGraphic.h"

namespace cf {

void UICanvasElement::HideAllUIFromView() {
    std::vector<UiGraphic*> graphics;
    GetGameObject().GetComponentsInChildren(graphics, true);
    for (UiGraphic* graphic : graphics) {
        graphic->SetEnabled(false);
    }
}

void UICanvasElement::OnExitAnimationCompleted() {
    GetGameObject().SetActive(false);
}

void UICanvasElement::PlayExit(Animator* animator) {
    // An animator that is not running would never send the end event, and the screen would stay
    // up.
    if (animator == nullptr || !animator->IsActiveAndEnabled()) {
        OnExitAnimationCompleted();
        return;
    }
    animator->SetBool("Active", false);
}

bool UICanvasElement::EndExitOn(std::string_view name) {
    if (name != "OnExitAnimationCompleted") {
        return false;
    }
    OnExitAnimationCompleted();
    return true;
}

}  // namespace cf

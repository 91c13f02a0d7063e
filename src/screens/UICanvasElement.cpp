#include "screens/UICanvasElement.h"

#include <vector>

#include "platform/scene/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiGraphic.h"

namespace cf {

void UICanvasElement::HideAllUIFromView() {
    std::vector<UiGraphic*> graphics;
    GetGameObject().GetComponentsInChildren(graphics, true);
    for (UiGraphic* graphic : graphics) {
        graphic->SetEnabled(false);
    }
}

void UICanvasElement::ShownByStack(bool opened) {
    if (Canvas* canvas = GetGameObject().GetComponent<Canvas>()) {
        canvas->catchesPointer = true;
        if (opened) {
            canvas->HoldPresses(kPressGrace);
        }
    }
}

bool UICanvasElement::TakesPresses() const {
    const Canvas* canvas = GetGameObject().GetComponent<Canvas>();
    return canvas == nullptr || canvas->TakesPresses();
}

void UICanvasElement::OnExitAnimationCompleted() {
    GetGameObject().SetActive(false);
    if (Canvas* canvas = GetGameObject().GetComponent<Canvas>()) {
        canvas->catchesPointer = true;
    }
}

void UICanvasElement::PlayExit(Animator* animator) {
    if (animator == nullptr || !animator->IsActiveAndEnabled()) {
        OnExitAnimationCompleted();
        return;
    }
    if (Canvas* canvas = GetGameObject().GetComponent<Canvas>()) {
        canvas->catchesPointer = false;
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

/*
 * Lets presses through only while the widget is interactable, and lists it with the UI system
 * while it is enabled.
 */
#include "platform/ui/UiSelectable.h"

#include "platform/ui/UiSystem.h"

namespace cf {

void UiSelectable::Press() {
    if (IsInteractable()) {
        OnPress();
    }
}

void UiSelectable::OnEnable() {
    Ui().AddPressable(*this);
}

void UiSelectable::OnDisable() {
    Ui().RemovePressable(*this);
}

}  // namespace cf

#include "platform/ui/UiSelectable.h"

namespace cf {

void UiSelectable::Press() {
    if (IsInteractable()) {
        OnPress();
    }
}

}  // namespace cf

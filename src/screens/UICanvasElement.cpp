#include "screens/UICanvasElement.h"

#include <vector>

#include "platform/GameObject.h"
#include "platform/UiGraphic.h"

namespace cf {

void UICanvasElement::HideAllUIFromView() {
    std::vector<UiGraphic*> graphics;
    GetGameObject().GetComponentsInChildren(graphics, true);
    for (UiGraphic* graphic : graphics) {
        graphic->SetEnabled(false);
    }
}

}  // namespace cf

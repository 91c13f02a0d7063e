#include "screens/PreGameCanvas.h"

#include "platform/GameObject.h"

namespace cf {

void PreGameCanvas::Activate() {
    GetGameObject().SetActive(true);
}

void PreGameCanvas::Deactivate() {
    GetGameObject().SetActive(false);
}

}  // namespace cf

/*
 * Shows and hides the exit screen by switching its game object's active state.
 */
#include "worldmap/WorldMapExitCanvas.h"

#include "platform/scene/GameObject.h"

namespace cf {

void WorldMapExitCanvas::Activate() {
    GetGameObject().SetActive(true);
}

void WorldMapExitCanvas::Deactivate() {
    GetGameObject().SetActive(false);
}

}  // namespace cf

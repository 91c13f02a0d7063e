#include "worldmap/TrackObject.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace cf {

void TrackObject::OnLateUpdate() {
    const GameObject* tracked = settings_.trackedObject.Get();
    if (tracked == nullptr) {
        // Without this flag the object stays where it was last put.
        if (settings_.destroyWithParent) {
            GetGameObject().SetActive(false);
        }
        return;
    }
    glm::vec3 position = tracked->GetTransform().Position() + settings_.offset;
    if (const GameObject* child = settings_.childObject.Get()) {
        position += child->GetTransform().Position();
    }
    GetTransform().SetPosition(position);
}

}  // namespace cf

/*
 * Turns its object each late update, either by copying the camera's rotation or by looking at its
 * position. The camera is looked up once, in OnStart, and without it the rotation stays as it was.
 */
#include "worldmap/CameraLookAt.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Transform.h"

namespace cf {

void CameraLookAt::OnStart() {
    cam_ = Ref<cf::Camera>(cf::Camera::Main());
}

void CameraLookAt::OnLateUpdate() {
    const cf::Camera* cam = cam_.Get();
    if (cam == nullptr) {
        return;
    }
    Transform& self = GetTransform();
    if (settings_.hardCameraClamp) {
        self.SetRotation(cam->GetTransform().Rotation());
        return;
    }
    glm::vec3 target = cam->GetTransform().Position();
    const glm::vec3 position = self.Position();
    if (settings_.constrainY) {
        target.y = position.y;
    }
    const glm::vec3 direction = target - position;
    // Normalizing a zero vector would give NaN; with constrainY this also covers a camera straight
    // overhead.
    if (glm::dot(direction, direction) <= 0.0f) {
        return;
    }
    constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
    glm::quat rotation = glm::quatLookAtLH(glm::normalize(direction), kUp);
    if (settings_.flipY) {
        rotation = rotation * glm::angleAxis(glm::pi<float>(), kUp);
    }
    self.SetRotation(rotation);
}

}  // namespace cf

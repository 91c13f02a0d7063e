#include "worldmap/ResizeToViewFrustum.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace cf {

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;

}  // namespace

glm::vec3 ResizeToViewFrustum::ReturnSizeAtPosition(glm::vec3 position) const {
    const Camera* cam = settings_.cam.Get();
    if (cam == nullptr) {
        return glm::vec3(1.0f);
    }
    const float distance = glm::distance(GetTransform().Position(), position);
    // The field of view is halved to form a right triangle: 90 degrees at distance 10 gives 2 * 10
    // * tan(45°) = 20 high, and an aspect of 0.5 makes it 10 wide.
    const float height = 2.0f * distance * std::tan(cam->fieldOfView * kRadiansPerDegree / 2.0f);
    const float width = height * cam->Aspect();
    return settings_.maintainAspectRatio ? glm::vec3(width, width, 1.0f)
                                         : glm::vec3(width, height, 1.0f);
}

void ResizeToViewFrustum::OnLateUpdate() {
    GameObject* background = settings_.backgroundObjectScaleable.Get();
    if (background == nullptr || !background->ActiveInHierarchy() ||
        settings_.cam.Get() == nullptr) {
        return;
    }
    Transform& transform = background->GetTransform();
    transform.SetLocalScale(ReturnSizeAtPosition(transform.Position()));
}

}  // namespace cf

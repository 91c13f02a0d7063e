/*
 * WorldShape rebuilds the world-space sphere from the transform on each call, dropping signs:
 * radius 0.5 under scale (1, -3, 2) gives 0.5 * 3 = 1.5.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Transform.h"

namespace cf {

ColliderShape SphereCollider::WorldShape() const {
    const Transform& t = GetTransform();
    const glm::vec3 scale = glm::abs(t.LossyScale());
    ColliderShape shape;
    shape.kind = ColliderKind::Sphere;
    shape.center = t.TransformPoint(center);
    shape.radius = std::abs(radius) * std::max({scale.x, scale.y, scale.z});
    shape.halfExtents = glm::vec3(shape.radius);
    return shape;
}

}  // namespace cf

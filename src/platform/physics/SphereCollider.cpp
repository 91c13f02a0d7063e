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
    // A centred sphere stands at its object's position, the matrix's translation: a moving
    // shot need not resolve its matrix at every step for it.
    shape.center = center == glm::vec3(0.0f) ? t.Position() : t.TransformPoint(center);
    shape.radius = std::abs(radius) * std::max({scale.x, scale.y, scale.z});
    shape.halfExtents = glm::vec3(shape.radius);
    return shape;
}

}  // namespace cf

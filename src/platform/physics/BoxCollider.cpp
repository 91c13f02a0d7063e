/*
 * Builds the box's world volume anew from its object's current transform on each call.
 */
#include "platform/physics/BoxCollider.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Transform.h"

namespace cf {

ColliderShape BoxCollider::WorldShape() const {
    const Transform& t = GetTransform();
    ColliderShape shape;
    shape.kind = ColliderKind::Box;
    shape.center = t.TransformPoint(center);
    shape.axes = glm::mat3_cast(t.Rotation());
    // A mirrored scale is negative, so the absolute value keeps the extents positive: size 2 at
    // scale -3 gives 3.
    shape.halfExtents = glm::abs(size * t.LossyScale()) * 0.5f;
    return shape;
}

}  // namespace cf

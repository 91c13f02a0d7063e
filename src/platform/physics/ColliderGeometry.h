#pragma once

#include <optional>

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/scene/Ray.h"

namespace cf {

/// Where two volumes touch, from `a`'s side: the normal points from `b` towards `a`. Nothing
/// when they are apart.
std::optional<ContactPoint> ShapeContact(const ColliderShape& a, const ColliderShape& b);

/// The entry of a ray with a unit direction into a volume: distance, point and outward normal.
/// A ray that starts inside the volume does not hit it.
struct ShapeHit {
    float distance = 0.0f;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};
std::optional<ShapeHit> ShapeRaycast(const ColliderShape& shape, const Ray& unitRay,
                                     float maxDistance);

}  // namespace cf

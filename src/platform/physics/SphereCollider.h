#pragma once

#include "platform/physics/Collider.h"

namespace cf {

/// A sphere of `radius` around `center`; the largest axis of the object's scale scales it.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    ColliderShape WorldShape() const override;
    glm::vec3 LocalExtent() const override { return glm::vec3(radius); }
};

}  // namespace cf

#pragma once

#include "platform/physics/Collider.h"

namespace cf {

/// A box of `size` around `center`, turned and scaled with its object.
class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};

    ColliderShape WorldShape() const override;
    glm::vec3 LocalExtent() const override { return size; }
};

}  // namespace cf

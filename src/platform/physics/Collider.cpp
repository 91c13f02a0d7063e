#include "platform/physics/Collider.h"

#include <cmath>

#include "platform/physics/PhysicsWorld.h"

namespace cf {

Bounds ColliderShape::Aabb() const {
    if (kind == ColliderKind::Sphere) {
        return {center - glm::vec3(radius), center + glm::vec3(radius)};
    }
    // The extent along each world axis is the sum of the box axes' projections.
    glm::vec3 extent{0.0f};
    for (int axis = 0; axis < 3; ++axis) {
        extent += glm::abs(axes[axis]) * halfExtents[axis];
    }
    return {center - extent, center + extent};
}

Collider::Collider() {
    if (Engine::HasCurrent()) {
        Physics().Track(*this);
    }
}

Collider::~Collider() {
    if (home_ != nullptr) {
        home_->Untrack(*this);
    }
}

void Collider::OnEnable() {
    Physics().Add(*this);
}

void Collider::MarkMoved() {
    if (world_ != nullptr) {
        world_->MarkMoved(*this);
    }
}

void Collider::OnDisable() {
    if (world_ != nullptr) {
        world_->Remove(*this);
    }
}

}  // namespace cf

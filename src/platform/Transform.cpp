/*
 * Derives world position, rotation and scale by walking up the parent chain on each call, so
 * moving a parent moves its whole subtree without an update step. The world setters go the other
 * way: they convert through the parent's inverse and store local values. SetParent relinks the
 * object between child lists and scene roots, and with `keepWorld` it uses both directions,
 * reading the world values before the move and writing them back after it.
 */
#include "platform/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace cf {

void Transform::SetParent(GameObject* parent, bool keepWorld) {
    if (parent == parent_ || parent == &owner_) {
        return;
    }
    // The subtree of an object being destroyed is already listed for freeing: an object moved
    // in would be freed with it, one moved out would be freed under its new parent.
    if (owner_.destroying_ || (parent != nullptr && parent->destroying_)) {
        LogError("cannot move '" + owner_.Name() + "' under '" +
                 (parent != nullptr ? parent->Name() : std::string("the scene root")) + "': " +
                 (owner_.destroying_ ? owner_.Name() : parent->Name()) + " is being destroyed");
        return;
    }
    // Refuse to make an object a child of its own descendant.
    for (GameObject* p = parent; p != nullptr; p = p->Parent()) {
        // With A over B over C, moving A under C walks C, B, A and stops here; the cycle would
        // otherwise make every walk up the chain endless.
        if (p == &owner_) {
            return;
        }
    }
    // Read before any link changes, since these values are computed through the old parent.
    const glm::vec3 worldPos = Position();
    const glm::quat worldRot = Rotation();
    const glm::vec3 worldScale = LossyScale();
    const bool wasActive = owner_.ActiveInHierarchy();

    if (parent_ != nullptr) {
        std::erase(parent_->transform_.children_, &owner_);
    } else if (owner_.scene_ != nullptr) {
        std::erase(owner_.scene_->roots_, &owner_);
    }
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->transform_.children_.push_back(&owner_);
        // Children live in their parent's scene.
        Scene* scene = parent_->scene_;
        // Takes itself as a parameter because a lambda cannot name itself; it reaches the whole
        // subtree, which changes scene together with its top object.
        auto assign = [scene](auto& self, GameObject& o) -> void {
            o.scene_ = scene;
            for (GameObject* c : o.transform_.children_) {
                self(self, *c);
            }
        };
        assign(assign, owner_);
    } else if (owner_.scene_ != nullptr) {
        // Without a parent the object keeps its scene and joins that scene's roots.
        owner_.scene_->roots_.push_back(&owner_);
    }

    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const glm::vec3 parentScale =
            parent_ != nullptr ? parent_->transform_.LossyScale() : glm::vec3(1.0f);
        // World scale 2 under a parent scale of 4 gives local scale 0.5. The floor of 1e-6 keeps a
        // parent scale of zero from dividing by zero.
        localScale_ = worldScale / glm::max(parentScale, glm::vec3(1e-6f));
    }
    // Comes last, so that activity is propagated over the finished links, given the state held
    // under the old parent.
    owner_.PropagateActivity(wasActive);
}

glm::mat4 Transform::LocalToWorld() const {
    // Applied right to left: scale, rotate, then translate. With scale 2, no rotation and position
    // (5, 0, 0), the local point (1, 0, 0) lands on (7, 0, 0).
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
    return parent_ != nullptr ? parent_->transform_.LocalToWorld() * local : local;
}

glm::vec3 Transform::Position() const {
    if (parent_ == nullptr) {
        return localPosition_;
    }
    return parent_->transform_.TransformPoint(localPosition_);
}

glm::quat Transform::Rotation() const {
    return parent_ != nullptr ? parent_->transform_.Rotation() * localRotation_ : localRotation_;
}

glm::vec3 Transform::LossyScale() const {
    return parent_ != nullptr ? parent_->transform_.LossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(glm::vec3 world) {
    localPosition_ = parent_ != nullptr ? parent_->transform_.InverseTransformPoint(world) : world;
}

void Transform::SetRotation(glm::quat world) {
    // Undoes the parent's turn first: for a world heading of 120 degrees under a parent at 90, the
    // local heading becomes 30.
    localRotation_ =
        parent_ != nullptr ? glm::inverse(parent_->transform_.Rotation()) * world : world;
}

glm::vec3 Transform::EulerAngles() const {
    return glm::degrees(glm::eulerAngles(Rotation()));
}

void Transform::SetEulerAngles(glm::vec3 degrees) {
    // Designers author y first (heading), then x (pitch), then z (roll).
    const glm::vec3 r = glm::radians(degrees);
    SetRotation(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
}

void Transform::Rotate(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // Multiplying on the right turns the object about its own axes, on top of its present
    // rotation.
    localRotation_ = localRotation_ * glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z));
}

glm::vec3 Transform::Forward() const {
    return Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
}
glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
}
glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    // The w of 1 lets the translation take part; this is for points, not directions.
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(world, 1.0f));
}

}  // namespace cf

#include "platform/scene/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectList.h"
#include "platform/scene/Scene.h"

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
        if (p == &owner_) {
            return;
        }
    }
    const glm::vec3 worldPos = Position();
    const glm::quat worldRot = Rotation();
    const glm::vec3 worldScale = LossyScale();
    const bool wasActive = owner_.ActiveInHierarchy();

    if (parent_ != nullptr) {
        EraseObject(parent_->transform_.children_, &owner_);
    } else if (owner_.scene_ != nullptr) {
        EraseObject(owner_.scene_->roots_, &owner_);
    }
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->transform_.children_.push_back(&owner_);
        // Children live in their parent's scene.
        Scene* scene = parent_->scene_;
        auto assign = [scene](auto& self, GameObject& o) -> void {
            o.scene_ = scene;
            for (GameObject* c : o.transform_.children_) {
                self(self, *c);
            }
        };
        assign(assign, owner_);
    } else if (owner_.scene_ != nullptr) {
        owner_.scene_->roots_.push_back(&owner_);
    }

    MarkMoved();
    Restamp();
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const glm::vec3 parentScale =
            parent_ != nullptr ? parent_->transform_.LossyScale() : glm::vec3(1.0f);
        SetLocalScale(worldScale / glm::max(parentScale, glm::vec3(1e-6f)));
    }
    owner_.PropagateActivity(wasActive);
}

void Transform::Resolve() const {
    if (parent_ != nullptr && localPosition_ == glm::vec3(0.0f) &&
        localRotation_ == glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
        // A part that only scales its parent (a shot's mesh): the product with its parent's
        // matrix written out, the parent's columns scaled.
        const WorldPose& up = parent_->transform_.World();
        world_.matrix = glm::mat4(up.matrix[0] * localScale_.x, up.matrix[1] * localScale_.y,
                                  up.matrix[2] * localScale_.z, up.matrix[3]);
        world_.position = glm::vec3(up.matrix[3]);
        world_.rotation = up.rotation;
        world_.scale = up.scale * localScale_;
        worldDirty_ = false;
        return;
    }
    // Translation × rotation × scale, written out: the rotation's columns scaled, then the
    // position, as the three products would give them.
    const glm::mat3 turn = glm::mat3_cast(localRotation_);
    const glm::mat4 local(
        glm::vec4(turn[0] * localScale_.x, 0.0f), glm::vec4(turn[1] * localScale_.y, 0.0f),
        glm::vec4(turn[2] * localScale_.z, 0.0f), glm::vec4(localPosition_, 1.0f));
    if (parent_ == nullptr) {
        world_ = {local, localPosition_, localRotation_, localScale_};
    } else {
        const WorldPose& up = parent_->transform_.World();
        world_.matrix = up.matrix * local;
        world_.position = glm::vec3(up.matrix * glm::vec4(localPosition_, 1.0f));
        world_.rotation = up.rotation * localRotation_;
        world_.scale = up.scale * localScale_;
    }
    worldDirty_ = false;
}

void Transform::MarkMoved() {
    if (worldDirty_) {
        return;  // everything below is dirty already, and was reported when it became so
    }
    worldDirty_ = true;
    if (watchers_ > 0) {
        Engine::Current().Moved(owner_);
    }
    for (GameObject* child : children_) {
        child->transform_.MarkMoved();
    }
}

void Transform::Restamp() {
    // One counter serves all transforms, so no two stamps match, and counting from 1 keeps them
    // apart from the initial 0.
    static std::uint64_t last = 0;
    ancestryStamp_ = ++last;
    for (GameObject* child : children_) {
        child->transform_.Restamp();
    }
}

void Transform::SetLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    MarkMoved();
}

void Transform::SetLocalRotation(glm::quat r) {
    localRotation_ = r;
    MarkMoved();
}

void Transform::SetLocalScale(glm::vec3 s) {
    localScale_ = s;
    MarkMoved();
}

void Transform::SetPosition(glm::vec3 world) {
    // Under an unrotated parent at x 10 with scale 2, a world x of 14 is stored as a local 2.
    SetLocalPosition(parent_ != nullptr ? parent_->transform_.InverseTransformPoint(world) : world);
}

void Transform::SetRotation(glm::quat world) {
    // World rotation is parent times local, so the parent's inverse goes on the left. With a
    // parent turned 30 degrees about y, a world turn of 90 is stored as 60.
    SetLocalRotation(parent_ != nullptr ? glm::inverse(parent_->transform_.Rotation()) * world
                                        : world);
}

glm::vec3 Transform::EulerAngles() const {
    return glm::degrees(glm::eulerAngles(Rotation()));
}

void Transform::SetEulerAngles(glm::vec3 degrees) {
    // Designers author y first (heading), then x (pitch), then z (roll).
    const glm::vec3 r = glm::radians(degrees);
    // The vector holds x, y, z, but the function takes its angles in the order of its name, hence
    // the swapped arguments.
    SetRotation(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
}

void Transform::Rotate(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // Multiplying on the right turns the object about its own axes as they stand now, not the
    // parent's.
    SetLocalRotation(localRotation_ * glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
}

glm::vec3 Transform::Forward() const {
    // Positive z is ahead. Only rotation is applied, so scale does not change the length.
    return Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
}
glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
}
glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    // Inverts the matrix on every call. A zero scale here or above makes it singular, so no usable
    // point comes back.
    return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(world, 1.0f));
}

}  // namespace cf

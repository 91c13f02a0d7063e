#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace cf {

class GameObject;

/// Position, rotation and scale relative to the parent, and the place in the hierarchy.
/// World values are derived from the chain of parents when first asked for after a change
/// here or above, and kept until the next one.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& Owner() const { return owner_; }
    GameObject* Parent() const { return parent_; }
    const std::vector<GameObject*>& Children() const { return children_; }
    GameObject* Child(std::size_t i) const { return children_[i]; }

    /// Moves under `parent` (nullptr: to the root of its scene). With `keepWorld` the world
    /// pose stays as it was; otherwise the local values stay.
    void SetParent(GameObject* parent, bool keepWorld = true);

    glm::vec3 LocalPosition() const { return localPosition_; }
    glm::quat LocalRotation() const { return localRotation_; }
    glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalPosition(glm::vec3 p);
    void SetLocalRotation(glm::quat r);
    void SetLocalScale(glm::vec3 s);

    // A root's world values are its local ones: no need to resolve its matrix for them.
    glm::vec3 Position() const { return parent_ == nullptr ? localPosition_ : World().position; }
    glm::quat Rotation() const { return parent_ == nullptr ? localRotation_ : World().rotation; }
    /// Product of the scales up the chain (rotation ignored, as for a lossy scale).
    glm::vec3 LossyScale() const { return parent_ == nullptr ? localScale_ : World().scale; }
    void SetPosition(glm::vec3 world);
    void SetRotation(glm::quat world);
    /// Euler angles in degrees, as designers author them.
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    void Rotate(glm::vec3 degrees);

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;

    glm::mat4 LocalToWorld() const { return World().matrix; }
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;

    /// Changes whenever this object or one above it moves to another parent or scene, so a
    /// question about the ancestors (is there a canvas above?) can be answered once.
    std::uint64_t AncestryStamp() const { return ancestryStamp_; }
    /// Components that draw this transform ask to hear of its changes (and of its parents').
    void AddWatcher() { ++watchers_; }
    void RemoveWatcher() { --watchers_; }

private:
    friend class GameObject;
    friend class Engine;
    friend struct EngineFaults;

    struct WorldPose {
        glm::mat4 matrix{1.0f};
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };

    const WorldPose& World() const {
        if (worldDirty_) {
            Resolve();
        }
        return world_;
    }
    void Resolve() const;
    /// This transform and everything below it must derive their world values again.
    void MarkMoved();
    /// Gives this subtree a new ancestry stamp.
    void Restamp();

    GameObject& owner_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable WorldPose world_;
    // Clean here means clean all the way up, so a dirty transform has only dirty ones below.
    mutable bool worldDirty_ = true;
    std::uint32_t watchers_ = 0;
    std::uint64_t ancestryStamp_ = 0;
};

}  // namespace cf

#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace cf {

class GameObject;

/// Position, rotation and scale relative to the parent, and the place in the hierarchy.
/// World values are derived on demand from the chain of parents.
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
    void SetLocalPosition(glm::vec3 p) { localPosition_ = p; }
    void SetLocalRotation(glm::quat r) { localRotation_ = r; }
    void SetLocalScale(glm::vec3 s) { localScale_ = s; }

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    /// Product of the scales up the chain (rotation ignored, as for a lossy scale).
    glm::vec3 LossyScale() const;
    void SetPosition(glm::vec3 world);
    void SetRotation(glm::quat world);
    /// Euler angles in degrees, as designers author them.
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    void Rotate(glm::vec3 degrees);

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;

    glm::mat4 LocalToWorld() const;
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;

private:
    friend class GameObject;
    friend class Engine;
    GameObject& owner_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
};

}  // namespace cf

#pragma once

#include <glm/vec3.hpp>
#include <vector>

namespace cf {

class Collider;
class GameObject;

/// One point where two solid colliders touch.
struct ContactPoint {
    glm::vec3 point{0.0f};
    /// Unit normal pointing from the other collider towards the receiver, the way the receiver
    /// would have to move to separate.
    glm::vec3 normal{0.0f};
};

/// A solid contact as one side sees it; only valid during the callback.
struct Collision {
    GameObject* other = nullptr;
    Collider* otherCollider = nullptr;
    /// The receiver's own collider in this contact.
    Collider* thisCollider = nullptr;
    std::vector<ContactPoint> contacts;
};

}  // namespace cf

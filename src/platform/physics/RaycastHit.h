#pragma once

#include <glm/vec3.hpp>

namespace cf {

class Collider;
class GameObject;

/// Where a ray met a collider. The pointers are valid until the end of the frame.
struct RaycastHit {
    glm::vec3 point{0.0f};
    /// Surface normal at the hit point, pointing back towards the ray.
    glm::vec3 normal{0.0f};
    /// Distance from the ray origin along the normalised direction.
    float distance = 0.0f;
    Collider* collider = nullptr;
    GameObject* object = nullptr;
};

}  // namespace cf

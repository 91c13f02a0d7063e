#pragma once

#include <cstddef>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/physics/Bounds.h"
#include "platform/scene/Component.h"

namespace cf {

class PhysicsWorld;
struct ContactPair;

enum class ColliderKind { Box, Sphere };

/// A collider's volume in world space: an oriented box or a sphere.
struct ColliderShape {
    ColliderKind kind = ColliderKind::Box;
    glm::vec3 center{0.0f};
    /// Unit axes of the box (columns); identity for spheres.
    glm::mat3 axes{1.0f};
    glm::vec3 halfExtents{0.5f};
    float radius = 0.5f;

    Bounds Aabb() const;
};

/// A volume on its object's layer that takes part in contacts, trigger entries and ray casts
/// while it is active and enabled. Solid pairs report `OnContact` and pairs with a trigger
/// report `OnTriggerEnter` to every component of both objects. Any collider may be moved by
/// code: a change of its own transform is seen at the next physics step. Set `moving` when it
/// moves only through a parent, so it is tested every step.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger = false;
    bool moving = false;
    /// Never moves (arena cubes, walls): after its first step the physics step does not look
    /// at it at all, which matters when there are thousands. After moving one anyway, or
    /// clearing the flag, call `MarkMoved`.
    bool isStatic = false;
    /// Moves at every step and looks for what it touches, but others never look for it: it
    /// stays out of the spatial hash, so a swarm of them (shots) costs nothing to the rest or
    /// to each other. Two probes never meet. Taken at its next step.
    bool probe = false;
    /// Offset of the volume in the object's local space.
    glm::vec3 center{0.0f};

    /// The volume in world space, from the current transform.
    virtual ColliderShape WorldShape() const = 0;
    Bounds WorldBounds() const { return WorldShape().Aabb(); }
    /// Makes the next physics step take the collider's new place and size.
    void MarkMoved();
    /// The local size of the volume (box size, or the sphere's radius on each axis), so the
    /// world notices authored changes.
    virtual glm::vec3 LocalExtent() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    /// The world it is in while active and enabled.
    PhysicsWorld* world_ = nullptr;
    std::size_t slot_ = 0;
    /// The world that keeps room for it from when it is made until it is freed.
    PhysicsWorld* home_ = nullptr;
    std::size_t homeSlot_ = 0;
    /// The first of the pairs it is in now; each pair links on to the next of both sides, so
    /// touches come and go without allocating, however many a wall has.
    ContactPair* firstPair_ = nullptr;
};

}  // namespace cf

#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/FrameRoom.h"
#include "platform/render/Material.h"
#include "platform/render/RenderFrame.h"
#include "platform/scene/Component.h"

namespace cf {

/// A fading ribbon behind a moving object: after each frame it records the object's position
/// (or that of the object it follows) once it has moved `minVertexDistance` from the last
/// point, and forgets points older than `time` seconds (scaled). With `autoDestruct` the object
/// destroys itself once it has stood still for `time` seconds and its trail has faded.
///
/// Trails are advanced together after the frame's late updates, and only while the engine's
/// frames are drawn; an undrawn one records nothing, though `autoDestruct` still counts.
class TrailRenderer : public Component {
public:
    /// Seconds a point stays.
    float time = 0.5f;
    float minVertexDistance = 0.1f;
    float width = 0.25f;
    /// Multiplies the material's main colour.
    glm::vec4 colorTint{1.0f};
    bool emitting = true;
    bool autoDestruct = false;

    /// The remembered points, oldest first: `PositionAt(0)` is the oldest.
    std::size_t PointCount() const { return count_; }
    glm::vec3 PositionAt(std::size_t i) const { return ring_[Slot(i)].position; }
    /// The scaled time a point was recorded.
    float TimeAt(std::size_t i) const { return ring_[Slot(i)].time; }
    /// Forgets every point, so the trail starts again from where the object is.
    void Clear();
    /// Records `target`'s position instead of its own object's, which then need not move
    /// (a root trail behind a pooled shot is never reparented); none records its own.
    void Follow(GameObject* target);
    GameObject* Follows() const;

    std::shared_ptr<Material> SharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    glm::vec4 DrawColor() const;
    /// Adds this trail to a frame (nothing with fewer than two points).
    void AppendTo(RenderFrame& frame) const;

    /// Records and forgets points at scaled time `now`; the frame loop calls it after the
    /// frame's updates.
    void Advance(float now);

    /// Its part of the frame room (checked by the engine's validation).
    const FrameRoomShare& RoomShare() const { return room_; }

protected:
    void OnEnable() override;

private:
    struct Point {
        glm::vec3 position{0.0f};
        float time = 0.0f;
    };

    std::size_t Slot(std::size_t i) const {
        const std::size_t at = first_ + i;
        return at < ring_.size() ? at : at - ring_.size();
    }
    /// A ring of `size` points (at least the live ones), the live ones in order from its
    /// start; the frame's room follows.
    void Resize(std::size_t size);

    /// The live points: `count_` of them from `first_` on, wrapping round. Old ones leave from
    /// the front and new ones take their place, so nothing moves as a trail goes on.
    std::vector<Point> ring_;
    std::size_t first_ = 0;
    std::size_t count_ = 0;
    std::shared_ptr<Material> material_;
    Ref<GameObject> follows_;
    /// The last point recorded, kept here so that a frame need not read the storage's end.
    glm::vec3 newest_{0.0f};
    glm::vec3 lastPosition_{0.0f};
    float lastMoveTime_ = 0.0f;
    bool started_ = false;
    FrameRoomShare room_;
};

}  // namespace cf

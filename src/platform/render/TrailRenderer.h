#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <span>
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

    /// The remembered positions, oldest first.
    std::span<const glm::vec3> Positions() const {
        return std::span<const glm::vec3>(positions_).subspan(head_);
    }
    /// The scaled time each position was recorded.
    std::span<const float> Times() const { return std::span<const float>(times_).subspan(head_); }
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
    /// Makes room for one more point at the end.
    void MakeRoomAtEnd();

    /// The live points are [head_, end): old ones leave from the front by moving `head_`, and
    /// the rest slides back to the start only when the storage is full. The storage holds
    /// twice a streak, so a point a frame slides it once a streak's length, not every frame.
    /// Positions apart from times, so a frame copies them in one block.
    std::vector<glm::vec3> positions_;
    std::vector<float> times_;
    std::size_t head_ = 0;
    std::shared_ptr<Material> material_;
    Ref<GameObject> follows_;
    glm::vec3 lastPosition_{0.0f};
    float lastMoveTime_ = 0.0f;
    bool started_ = false;
    FrameRoomShare room_;
};

}  // namespace cf

#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"

namespace cf {

/// The ring under the region of the next battle: it breathes (its scale swells and settles)
/// and bobs a little, on real time, so the map is never a still picture and the eye finds
/// where the player goes next.
class RegionMarker : public Component {
public:
    /// Seconds of one breath.
    static constexpr float kPeriod = 1.6f;
    /// How much wider the ring grows at the height of a breath.
    static constexpr float kSwell = 0.08f;
    /// How high it rises, in world units.
    static constexpr float kBob = 0.06f;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    glm::vec3 restScale_{1.0f};
    glm::vec3 restPosition_{0.0f};
};

}  // namespace cf

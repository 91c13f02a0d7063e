#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace cf {

class GraphicsController;
class ParticleSystem;

/// Parts of a rocket's tree, wired by its template.
struct RocketParts {
    /// The exhaust, left behind to fade at impact.
    Ref<ParticleSystem> parentSystem;
    /// Takes the human's colour.
    Ref<GraphicsController> graphicsController;
};

/// A rocket of the human's colour lobbed onto one cube: it arcs there, nose along its path,
/// and paints a small disc where it lands.
class RocketController : public Component {
public:
    static constexpr float kJumpHeight = 15.0f;
    static constexpr float kFlightSeconds = 2.0f;
    static constexpr float kBlastSize = 2.0f;

    explicit RocketController(RocketParts parts = {});

    /// Flies to `endPosition` and explodes there.
    void Launch(glm::vec3 endPosition);
    /// The impact: paints, leaves the exhaust behind and destroys the rocket.
    void Explode();

protected:
    void OnStart() override;

private:
    void FaceMotion();

    RocketParts parts_;
    glm::vec3 lastPosition_{0.0f};
};

}  // namespace cf

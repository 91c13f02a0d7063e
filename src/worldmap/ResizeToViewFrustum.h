#pragma once

#include <glm/vec3.hpp>
#include <utility>

#include "platform/core/Ref.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Component.h"

namespace cf {

class GameObject;

/// Authored parts of a `ResizeToViewFrustum`.
struct ResizeToViewFrustumSettings {
    Ref<Camera> cam{};
    /// The background that is scaled to fill the view.
    Ref<GameObject> backgroundObjectScaleable{};
    /// Scales the height like the width, keeping the background's proportions.
    bool maintainAspectRatio = false;
};

/// Scales a background after every frame's updates so that it fills the camera's view at
/// the background's distance.
class ResizeToViewFrustum : public Component {
public:
    explicit ResizeToViewFrustum(ResizeToViewFrustumSettings settings = {})
        : settings_(std::move(settings)) {}

    /// Width and height of the view at the distance of `position` from this object, as a
    /// local scale (depth 1).
    glm::vec3 ReturnSizeAtPosition(glm::vec3 position) const;

protected:
    void OnLateUpdate() override;

private:
    ResizeToViewFrustumSettings settings_;
};

}  // namespace cf

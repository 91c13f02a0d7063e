#pragma once

#include <glm/vec3.hpp>
#include <utility>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace cf {

class GameObject;

/// Authored parts of a `TrackObject`.
struct TrackObjectSettings {
    Ref<GameObject> trackedObject{};
    glm::vec3 offset{0.0f};
    /// Its world position is added on top of the offset.
    Ref<GameObject> childObject{};
    /// Hides this object once the tracked one is gone.
    bool destroyWithParent = false;
};

/// Keeps its object on another one after every frame's updates.
class TrackObject : public Component {
public:
    explicit TrackObject(TrackObjectSettings settings = {}) : settings_(std::move(settings)) {}

protected:
    void OnLateUpdate() override;

private:
    TrackObjectSettings settings_;
};

}  // namespace cf

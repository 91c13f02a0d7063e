#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace cf {

class GameObject;

/// Deactivates `deactivateObject` (its own object when unset) once the particle system on its
/// object stops with `StopAction::Callback`, so a pooled effect returns to its pool.
class ParticleSystemStopActionCallback : public Component {
public:
    Ref<GameObject> deactivateObject;

protected:
    void OnCreate() override;

private:
    void OnParticleSystemStopped();
};

}  // namespace cf

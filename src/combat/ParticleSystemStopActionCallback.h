#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

namespace cf {

class GameObject;
class ParticleSystem;

/// Deactivates `deactivateObject` (its own object when unset) once the particle system on its
/// object stops with `StopAction::Callback`, so a pooled effect returns to its pool.
class ParticleSystemStopActionCallback : public Component {
public:
    Ref<GameObject> deactivateObject;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnParticleSystemStopped();

    Ref<ParticleSystem> system_;
    SubscriptionId subscription_ = 0;
};

}  // namespace cf

/*
 * Subscribes at creation to the particle system on its own object and deactivates the target when
 * that system reports its stop; without a particle system it does nothing.
 */
#include "combat/ParticleSystemStopActionCallback.h"

#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"

namespace cf {

void ParticleSystemStopActionCallback::OnCreate() {
    ParticleSystem* system = GetGameObject().GetComponent<ParticleSystem>();
    if (system == nullptr) {
        return;
    }
    Keep(system->Stopped.Subscribe([this](ParticleSystem&) { OnParticleSystemStopped(); }));
}

void ParticleSystemStopActionCallback::OnParticleSystemStopped() {
    // Looked up at the stop, so `deactivateObject` may still be set after creation.
    GameObject* target = deactivateObject ? deactivateObject.Get() : &GetGameObject();
    target->SetActive(false);
}

}  // namespace cf

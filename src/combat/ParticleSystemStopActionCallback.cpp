#include "combat/ParticleSystemStopActionCallback.h"

#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"

namespace cf {

void ParticleSystemStopActionCallback::OnCreate() {
    ParticleSystem* system = GetGameObject().GetComponent<ParticleSystem>();
    if (system == nullptr) {
        return;
    }
    Keep(system->Stopped.Subscribe([this](ParticleSystem&) { OnParticleSystemStopped(); }));
}

void ParticleSystemStopActionCallback::OnParticleSystemStopped() {
    GameObject* target = deactivateObject ? deactivateObject.Get() : &GetGameObject();
    target->SetActive(false);
}

}  // namespace cf

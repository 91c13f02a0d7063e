#include "combat/ParticleSystemStopActionCallback.h"

#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"

namespace cf {

void ParticleSystemStopActionCallback::OnCreate() {
    ParticleSystem* system = GetGameObject().GetComponent<ParticleSystem>();
    if (system == nullptr) {
        return;
    }
    system_ = system;
    subscription_ =
        system->Stopped.Subscribe([this](ParticleSystem&) { OnParticleSystemStopped(); });
}

void ParticleSystemStopActionCallback::OnDestroy() {
    if (ParticleSystem* system = system_.Get(); system != nullptr && subscription_ != 0) {
        system->Stopped.Unsubscribe(subscription_);
    }
    subscription_ = 0;
}

void ParticleSystemStopActionCallback::OnParticleSystemStopped() {
    GameObject* target = deactivateObject ? deactivateObject.Get() : &GetGameObject();
    target->SetActive(false);
}

}  // namespace cf

/*
 * Rewinds and replays a whole tree of particle systems on each spawn. The tree is gathered on the
 * first spawn and reused until the root system has to be looked up again.
 */
#include "combat/ResourceManagedParticleSystem.h"

#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"

namespace cf {

ParticleSystem* ResourceManagedParticleSystem::System() const {
    return ps_.Get();
}

void ResourceManagedParticleSystem::OnCreate() {
    ps_ = GetGameObject().GetComponent<ParticleSystem>();
}

void ResourceManagedParticleSystem::OnObjectSpawn() {
    if (!ps_) {
        ps_ = GetGameObject().GetComponent<ParticleSystem>();
        // The cached list belonged to the previous system, so it is emptied and gathered again
        // below.
        withChildren_.clear();
    }
    if (!didInitialize_) {
        didInitialize_ = true;
        std::vector<ParticleSystem*> active;
        GetGameObject().GetComponentsInChildren(active, false);
        for (ParticleSystem* system : active) {
            system->cullingMode = CullingMode::AlwaysSimulate;
        }
    }
    ParticleSystem* ps = ps_.Get();
    if (ps == nullptr) {
        return;
    }
    if (withChildren_.empty()) {
        std::vector<ParticleSystem*> all;
        ps->GetGameObject().GetComponentsInChildren(all, true);
        withChildren_.assign(all.begin(), all.end());
    }
    // Clears and plays in separate passes, so no system starts while another still shows old
    // particles. The list covers the children, hence the false arguments.
    for (const Ref<ParticleSystem>& system : withChildren_) {
        if (system) {
            system->Clear(false);
        }
    }
    for (const Ref<ParticleSystem>& system : withChildren_) {
        if (system) {
            system->Play(false);
        }
    }
}

}  // namespace cf

#pragma once

#include <vector>

#include "core/IPooledObject.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace cf {

class ParticleSystem;

/// A pooled particle effect that restarts from nothing each time it is handed out, and keeps
/// running off screen.
class ResourceManagedParticleSystem : public Component, public IPooledObject {
public:
    void OnObjectSpawn() override;

    ParticleSystem* System() const;
    bool DidInitialize() const { return didInitialize_; }

protected:
    void OnCreate() override;

private:
    Ref<ParticleSystem> ps_;
    /// The system and every system below it, gathered once so that a spawn allocates nothing.
    std::vector<Ref<ParticleSystem>> withChildren_;
    bool didInitialize_ = false;
};

}  // namespace cf

#include "combat/SpecialShotLoadout.h"

#include "combat/TurretController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineSearch.h"

namespace cf {

void SpecialShotLoadout::OnCreate() {
    RegisterSingleton();
}

const Template* SpecialShotLoadout::ChosenProjectile() const {
    auto it = projectiles_.find(chosen_);
    return it != projectiles_.end() ? &it->second : nullptr;
}

void SpecialShotLoadout::Choose(SpecialShotType type) {
    // The earlier choice stays in force, and no turret is touched.
    if (projectiles_.count(type) == 0) {
        return;
    }
    chosen_ = type;
    for (TurretController* turret : Engine::Current().FindObjectsOfType<TurretController>()) {
        turret->ArmSpecialShot(chosen_, projectiles_.at(chosen_));
    }
}

}  // namespace cf

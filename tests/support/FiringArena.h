#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "arena/CubeGameplayManager.h"
#include "combat/TurretController.h"
#include "content/templates/CombatTemplates.h"
#include "core/SettingsKeys.h"
#include "feedback/AudioManager.h"
#include "support/TestLevel.h"

namespace cf {

/// A level for steady play: a `side` × `side` lattice of pitch 1 from the origin with the game
/// and sound managers, turrets at the given points firing pooled shots, and an upgrade meter
/// already at its end. Shared by the allocation tests and the benchmarks.
class FiringArena : public test::TestLevel {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    /// `poolSize` 0 sizes the shot pool for every shot in flight at once, so it never grows.
    explicit FiringArena(int side, const std::vector<glm::vec3>& turretPositions = {},
                         int poolSize = 0) {
        // Sound effects are the audio manager's business, not the frame's.
        WriteStoredFlag(engine.Settings(), keys::kVolumeEnabled, false);
        // The meter starts with nothing left to offer: an offer pauses play and writes the
        // store, a game event and not steady play.
        engine.Settings().SetInt(
            keys::kUpgradeOn,
            static_cast<int>(CubeGameplayManager::UpgradeLevelCubeNumber().size()));
        engine.BeginBuild();
        AddReferences();
        AddGame();
        engine.CreateObject("Audio").AddComponent<AudioManager>();
        AddLatticeArena(side, side, {}, empty->GetMaterial());
        if (poolSize == 0) {
            // A miss lives five seconds: sixteen shots per turret are in flight at most.
            poolSize = 16 * static_cast<int>(turretPositions.size()) + 1;
        }
        AddResources(ResourceManagerSettings{{{PoolTag(), plain, poolSize}}});
        engine.EndBuild();

        TurretSettings turret;
        turret.projectileReference = plain;
        turret.baseShotDelay = 0.4f;
        turret.minShotDelay = 0.4f;
        turret.speedUpgrade = test::MakeUpgrade("Speed");
        turret.chargeUpgrade = test::MakeUpgrade("Charge");
        const Template recipe = MakeTurretTemplate(BasicTurretLook(), turret);
        for (const glm::vec3& at : turretPositions) {
            turrets.push_back(engine.Instantiate(recipe, at).GetComponent<TurretController>());
        }
        engine.Step(kFrame);
    }

    std::string PoolTag() const { return colour0->ProjectileResourceString() + plain.Name(); }

    void Play(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            engine.Step(kFrame);
        }
    }

    std::vector<TurretController*> turrets;
};

}  // namespace cf

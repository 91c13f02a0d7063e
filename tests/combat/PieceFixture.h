#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "arena/GameplayCube.h"
#include "combat/Projectile.h"
#include "combat/ResourceManager.h"
#include "combat/TurretController.h"
#include "core/GameManager.h"
#include "core/WorldGameSettingsHandler.h"
#include "feedback/AudioManager.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "support/TestLevel.h"

namespace cf::test {

/// The combat level with the game manager playing, the human's pool only and a sound manager
/// that knows the pieces' tags.
class PieceFixture : public CombatTest {
protected:
    /// Off the arena: projectiles there paint nothing and keep flying.
    static constexpr glm::vec3 kOffGrid{40.0f, 0.0f, 40.0f};

    PieceFixture() { WorldGameSettingsHandler::Initialize(); }

    /// Cubes at (x, 0, z) for x < w and z < h; those in `owned` are the human's from the start.
    void BuildLevel(int w, int h, const std::vector<glm::ivec2>& owned = {}) {
        engine.BeginBuild();
        AddReferences();
        AddGame();
        AddLatticeArena(w, h, owned);
        AddResources(ResourceManagerSettings{{{colour0->ProjectileResourceString(), plain, 4}}});
        AddSounds({"Powerup", "BlockHit", "BlockBreak"});
        // A turret that never shoots, to stand as the firing turret of test projectiles.
        GameObject& turretObject = engine.CreateObject("Turret");
        turretObject.SetActive(false);
        turret = &turretObject.AddComponent<TurretController>();
        engine.EndBuild();
        // The start cubes are captured once their first frame is over.
        Step(2);
        game->SetCurrentGameState(GameState::InGame);
    }

    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

    /// A projectile of the human outside any pool, facing `facing` but standing still, so each
    /// entry into a volume and each exit is the test's move.
    Projectile& MakeProjectile(glm::vec3 position, TurretController* firing = nullptr,
                               glm::vec3 facing = {0.0f, 0.0f, 1.0f}) {
        Projectile& projectile = TestLevel::MakeProjectile(plain, position);
        projectile.FireThis(facing, firing, false);
        projectile.FireThis(glm::vec3(0.0f), firing, false);
        return projectile;
    }
    /// Puts a still projectile at `position` and runs a physics step there.
    void MoveTo(Projectile& projectile, glm::vec3 position) {
        projectile.GetTransform().SetPosition(position);
        Step();
    }

    /// Pooled projectiles in flight.
    int PooledInFlight() const {
        int n = 0;
        for (GameObject* object :
             resources->GetObjectReferenceList(colour0->ProjectileResourceString())) {
            n += object->ActiveSelf() ? 1 : 0;
        }
        return n;
    }
    std::vector<Projectile*> PooledProjectiles() const {
        std::vector<Projectile*> out;
        for (GameObject* object :
             resources->GetObjectReferenceList(colour0->ProjectileResourceString())) {
            if (object->ActiveSelf()) {
                out.push_back(object->GetComponent<Projectile>());
            }
        }
        return out;
    }

    bool Human(int x, int z) const { return CubeAt(x, z)->GameplayPlayerReference() == colour0; }

    TurretController* turret = nullptr;
};

}  // namespace cf::test

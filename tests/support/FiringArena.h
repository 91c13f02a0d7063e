#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "arena/CubeGameplayManager.h"
#include "arena/GameplayCube.h"
#include "arena/ObjectReferenceManager.h"
#include "arena/PlayerReferenceRegistry.h"
#include "combat/ResourceManager.h"
#include "combat/TurretController.h"
#include "content/CombatTemplates.h"
#include "core/GameManager.h"
#include "core/ProcessState.h"
#include "economy/ScriptableTurretUpgrade.h"
#include "feedback/AudioManager.h"
#include "platform/Engine.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"

namespace cf {

/// A level built in code for steady play: the human's colour, a `side` × `side` lattice of cubes
/// of pitch 1 from the origin, and turrets at the given points firing pooled shots. Shared by
/// the allocation test and the benchmarks.
class FiringArena {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    /// `poolSize` 0 sizes the shot pool for every shot in flight at once, so it never grows.
    explicit FiringArena(int side, const std::vector<glm::vec3>& turretPositions = {},
                         int poolSize = 0) {
        ResetProcessState();
        engine.Scenes().Register("Main", nullptr);
        engine.Scenes().LoadNow("Main", LoadSceneMode::Single);
        // Sound effects are the audio manager's business, not the frame's.
        engine.Settings().SetInt("VolumeEnabled", 0);
        registry->Set(0, human);
        engine.BeginBuild();
        engine.CreateObject("References")
            .AddComponent<ObjectReferenceManager>(
                ObjectReferenceSettings{empty, Upgrade("Income"), registry, nullptr});
        engine.CreateObject("Game").AddComponent<GameManager>();
        engine.CreateObject("Audio").AddComponent<AudioManager>();
        GameObject& arenaObject = engine.CreateObject("Arena");
        ArenaSettings settings;
        settings.gridSizeXZ = 1.0f;
        arena = &arenaObject.AddComponent<CubeGameplayManager>(std::move(settings));
        for (int x = 0; x < side; ++x) {
            for (int z = 0; z < side; ++z) {
                GameObject& cube = engine.CreateObject("Cube", &arenaObject);
                cube.GetTransform().SetPosition(
                    glm::vec3(static_cast<float>(x), 0.0f, static_cast<float>(z)));
                engine.CreateObject("Mesh", &cube)
                    .AddComponent<MeshRenderer>()
                    .SetSharedMaterial(empty->GetMaterial());
                cube.AddComponent<GameplayCube>(CubeSettings{});
            }
        }
        if (poolSize == 0) {
            // A miss lives five seconds: sixteen shots per turret are in flight at most.
            poolSize = 16 * static_cast<int>(turretPositions.size()) + 1;
        }
        resources = &engine.CreateObject("Resources")
                         .AddComponent<ResourceManager>(
                             ResourceManagerSettings{{{PoolTag(), projectile, poolSize}}});
        engine.EndBuild();

        TurretSettings turret;
        turret.projectileReference = projectile;
        turret.baseShotDelay = 0.4f;
        turret.minShotDelay = 0.4f;
        turret.speedUpgrade = Upgrade("Speed");
        turret.chargeUpgrade = Upgrade("Charge");
        const Template recipe = MakeTurretTemplate(BasicTurretLook(), turret);
        for (const glm::vec3& at : turretPositions) {
            turrets.push_back(engine.Instantiate(recipe, at).GetComponent<TurretController>());
        }
        engine.Step(kFrame);
    }

    std::string PoolTag() const { return human->ProjectileResourceString() + projectile.Name(); }

    int HumanCubes() const {
        int n = 0;
        for (const GameplayCube* cube : arena->AllCubes()) {
            n += cube->GameplayPlayerReference() == human ? 1 : 0;
        }
        return n;
    }

    void Play(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            engine.Step(kFrame);
        }
    }

    Engine engine;
    CubeGameplayManager* arena = nullptr;
    ResourceManager* resources = nullptr;
    std::vector<TurretController*> turrets;

private:
    static std::shared_ptr<GameplayPlayerReference> Colour(int id) {
        PlayerReferenceData data;
        data.id = id;
        data.material = std::make_shared<Material>("Colour" + std::to_string(id));
        data.blockMaterial = std::make_shared<Material>("Block" + std::to_string(id));
        data.bulletColor = std::make_shared<Material>("Bullet" + std::to_string(id));
        data.bulletColor->DeclareColor(Material::kBaseColor, glm::vec4(1.0f));
        return std::make_shared<GameplayPlayerReference>(std::move(data));
    }
    static std::shared_ptr<ScriptableTurretUpgrade> Upgrade(const std::string& key) {
        TurretUpgradeData data;
        data.UpgradeString = key;
        data.MaxLevel = 10;
        return std::make_shared<ScriptableTurretUpgrade>(std::move(data));
    }

    std::shared_ptr<PlayerReferenceRegistry> registry = std::make_shared<PlayerReferenceRegistry>();
    PlayerReferencePtr empty = Colour(GameplayPlayerReference::kEmptyId);
    PlayerReferencePtr human = Colour(0);
    Template projectile = MakeProjectileTemplate(ProjectileLook{}, ProjectileKind::Plain);
};

}  // namespace cf

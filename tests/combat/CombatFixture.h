#pragma once

#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "arena/CubeGameplayManager.h"
#include "arena/GameplayCube.h"
#include "arena/ObjectReferenceManager.h"
#include "arena/PlayerReferenceRegistry.h"
#include "combat/Projectile.h"
#include "combat/ResourceManager.h"
#include "content/CombatTemplates.h"
#include "core/ProcessState.h"
#include "economy/ScriptableTurretUpgrade.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"

namespace cf::test {

inline std::shared_ptr<ScriptableTurretUpgrade> MakeLevelUpgrade(const std::string& key) {
    TurretUpgradeData data;
    data.UpgradeString = key;
    data.MaxLevel = 10;
    return std::make_shared<ScriptableTurretUpgrade>(std::move(data));
}

inline std::shared_ptr<GameplayPlayerReference> MakeCombatColour(int id, glm::vec4 bullet) {
    PlayerReferenceData data;
    data.id = id;
    data.material = std::make_shared<Material>("Colour" + std::to_string(id));
    data.blockMaterial = std::make_shared<Material>("Block" + std::to_string(id));
    data.bulletColor = std::make_shared<Material>("Bullet" + std::to_string(id));
    data.bulletColor->DeclareColor(Material::kBaseColor, bullet);
    return std::make_shared<GameplayPlayerReference>(std::move(data));
}

/// A tiny level in code: the colour registry (colours 0 and 2, the human on 0), and the parts
/// of a level on a lattice of pitch 1 for fixtures to build from.
class CombatLevel : public ::testing::Test {
protected:
    CombatLevel() {
        ResetProcessState();
        engine.Scenes().Register("Main", nullptr);
        engine.Scenes().LoadNow("Main", LoadSceneMode::Single);
        registry->Set(0, colour0);
        registry->Set(2, colour2);
    }

    /// The level's references to the empty colour, the income upgrade and the registry; call
    /// between BeginBuild and EndBuild.
    void AddReferences() {
        engine.CreateObject("References")
            .AddComponent<ObjectReferenceManager>(
                ObjectReferenceSettings{empty, income, registry, nullptr});
    }

    /// Unowned cubes at (x, 0, z) for x < w and z < h, except where `owned` says the human
    /// holds the cube from the first frame; call between BeginBuild and EndBuild.
    void AddCubes(int w, int h, const std::vector<glm::ivec2>& owned) {
        GameObject& arenaObject = engine.CreateObject("Arena");
        ArenaSettings settings;
        settings.gridSizeXZ = 1.0f;
        arena = &arenaObject.AddComponent<CubeGameplayManager>(std::move(settings));
        for (int x = 0; x < w; ++x) {
            for (int z = 0; z < h; ++z) {
                GameObject& cube = engine.CreateObject("Cube", &arenaObject);
                cube.GetTransform().SetPosition(
                    glm::vec3(static_cast<float>(x), 0.0f, static_cast<float>(z)));
                engine.CreateObject("Mesh", &cube).AddComponent<MeshRenderer>();
                bool start = false;
                for (const glm::ivec2& o : owned) {
                    start = start || (o.x == x && o.y == z);
                }
                cube.AddComponent<GameplayCube>(CubeSettings{start ? colour0 : nullptr});
            }
        }
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(kFrame);
        }
    }
    /// One frame holding exactly one physics step.
    static constexpr float kFrame = 0.02f;

    int HumanCubes() const {
        int n = 0;
        for (const GameplayCube* cube : arena->AllCubes()) {
            n += cube->GameplayPlayerReference() == colour0 ? 1 : 0;
        }
        return n;
    }
    GameplayCube* CubeAt(int x, int z) const {
        for (GameplayCube* cube : arena->AllCubes()) {
            const glm::vec3 p = cube->GetTransform().Position();
            if (static_cast<int>(p.x) == x && static_cast<int>(p.z) == z) {
                return cube;
            }
        }
        return nullptr;
    }

    /// A projectile made outside any pool, owned by the human, at `position`.
    Projectile& MakeProjectile(const Template& recipe, glm::vec3 position) {
        GameObject& object = engine.Instantiate(recipe, position);
        Projectile& projectile = *object.GetComponent<Projectile>();
        projectile.Initialize(colour0);
        return projectile;
    }

    Engine engine;
    std::shared_ptr<PlayerReferenceRegistry> registry = std::make_shared<PlayerReferenceRegistry>();
    PlayerReferencePtr empty = MakeCombatColour(GameplayPlayerReference::kEmptyId, glm::vec4(1.0f));
    PlayerReferencePtr colour0 = MakeCombatColour(0, {1.0f, 0.0f, 0.0f, 1.0f});
    PlayerReferencePtr colour2 = MakeCombatColour(2, {0.0f, 0.0f, 1.0f, 1.0f});
    std::shared_ptr<ScriptableTurretUpgrade> income = MakeLevelUpgrade("Income");
    Template plain = MakeProjectileTemplate(ProjectileLook{}, ProjectileKind::Plain);
    CubeGameplayManager* arena = nullptr;
    ResourceManager* resources = nullptr;
};

/// The combat level with an arena and a resource manager with both colour pools.
class CombatFixture : public CombatLevel {
protected:
    /// The cubes of AddCubes with the references and, with `withResources`, the pools.
    void BuildArena(int w, int h, const std::vector<glm::ivec2>& owned = {},
                    bool withResources = true) {
        engine.BeginBuild();
        AddReferences();
        AddCubes(w, h, owned);
        if (withResources) {
            resources = &engine.CreateObject("Resources")
                             .AddComponent<ResourceManager>(ResourceManagerSettings{
                                 {{colour0->ProjectileResourceString(), plain, 4},
                                  {colour2->ProjectileResourceString(), plain, 4}}});
        }
        engine.EndBuild();
    }

    Template bouncy =
        MakeProjectileTemplate(ProjectileLook{.name = "Bouncy"}, ProjectileKind::Bouncy);
    Template roller =
        MakeProjectileTemplate(ProjectileLook{.name = "Roller"}, ProjectileKind::FatRoller);
};

}  // namespace cf::test

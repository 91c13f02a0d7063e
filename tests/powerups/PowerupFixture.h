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
#include "combat/TurretController.h"
#include "content/CombatTemplates.h"
#include "core/GameManager.h"
#include "core/ProcessState.h"
#include "core/WorldGameSettingsHandler.h"
#include "economy/ScriptableTurretUpgrade.h"
#include "feedback/AudioManager.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"

namespace cf::test {

inline std::shared_ptr<GameplayPlayerReference> MakePieceColour(int id, glm::vec4 bullet) {
    PlayerReferenceData data;
    data.id = id;
    data.material = std::make_shared<Material>("Colour" + std::to_string(id));
    data.blockMaterial = std::make_shared<Material>("Block" + std::to_string(id));
    data.bulletColor = std::make_shared<Material>("Bullet" + std::to_string(id));
    data.bulletColor->DeclareColor(Material::kBaseColor, bullet);
    return std::make_shared<GameplayPlayerReference>(std::move(data));
}

/// A small level in code: colours 0 (the human) and 2, the game manager playing, a lattice
/// arena of pitch 1 from the origin, the colour pools and a sound manager that knows the
/// pieces' tags. Frames hold exactly one physics step.
class PowerupFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;
    /// Off the arena: projectiles there paint nothing and keep flying.
    static constexpr glm::vec3 kOffGrid{40.0f, 0.0f, 40.0f};

    PowerupFixture() {
        ResetProcessState();
        engine.Scenes().Register("Main", nullptr);
        engine.Scenes().LoadNow("Main", LoadSceneMode::Single);
        WorldGameSettingsHandler::Initialize();
        registry->Set(0, colour0);
        registry->Set(2, colour2);
    }

    /// Cubes at (x, 0, z) for x < w and z < h; those in `owned` are the human's from the start.
    void BuildLevel(int w, int h, const std::vector<glm::ivec2>& owned = {}) {
        engine.BeginBuild();
        engine.CreateObject("References")
            .AddComponent<ObjectReferenceManager>(
                ObjectReferenceSettings{empty, income, registry, nullptr});
        game = &engine.CreateObject("Game").AddComponent<GameManager>();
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
        resources = &engine.CreateObject("Resources")
                         .AddComponent<ResourceManager>(ResourceManagerSettings{
                             {{colour0->ProjectileResourceString(), plain, 4}}});
        AudioManagerSettings sounds;
        for (const char* tag : {"Powerup", "BlockHit", "BlockBreak"}) {
            sounds.allClips.push_back(
                {tag, std::make_shared<const AudioClip>(AudioClip{tag, 0.05f, nullptr})});
        }
        GameObject& audioObject = engine.CreateObject("Audio");
        audio = &audioObject.AddComponent<AudioManager>(std::move(sounds));
        audio->SetSource(&engine.CreateObject("Effects", &audioObject).AddComponent<AudioSource>());
        // A turret that never shoots, to stand as the firing turret of test projectiles.
        GameObject& turretObject = engine.CreateObject("Turret");
        turretObject.SetActive(false);
        turret = &turretObject.AddComponent<TurretController>();
        engine.EndBuild();
        // The start cubes are captured once their first frame is over.
        Step(2);
        game->SetCurrentGameState(GameState::InGame);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(kFrame);
        }
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

    /// A projectile of the human outside any pool, facing `facing` but standing still, so each
    /// entry into a volume and each exit is the test's move.
    Projectile& MakeProjectile(glm::vec3 position, TurretController* firing = nullptr,
                               glm::vec3 facing = {0.0f, 0.0f, 1.0f}) {
        GameObject& object = engine.Instantiate(plain, position);
        Projectile& projectile = *object.GetComponent<Projectile>();
        projectile.Initialize(colour0);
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

    GameplayCube* CubeAt(int x, int z) const {
        for (GameplayCube* cube : arena->AllCubes()) {
            const glm::vec3 p = cube->GetTransform().Position();
            if (static_cast<int>(p.x) == x && static_cast<int>(p.z) == z) {
                return cube;
            }
        }
        return nullptr;
    }
    bool Human(int x, int z) const { return CubeAt(x, z)->GameplayPlayerReference() == colour0; }
    int HumanCubes() const {
        int n = 0;
        for (const GameplayCube* cube : arena->AllCubes()) {
            n += cube->GameplayPlayerReference() == colour0 ? 1 : 0;
        }
        return n;
    }

    Engine engine;
    std::shared_ptr<PlayerReferenceRegistry> registry = std::make_shared<PlayerReferenceRegistry>();
    PlayerReferencePtr empty = MakePieceColour(GameplayPlayerReference::kEmptyId, glm::vec4(1.0f));
    PlayerReferencePtr colour0 = MakePieceColour(0, {1.0f, 0.0f, 0.0f, 1.0f});
    PlayerReferencePtr colour2 = MakePieceColour(2, {0.0f, 0.0f, 1.0f, 1.0f});
    std::shared_ptr<ScriptableTurretUpgrade> income = [] {
        TurretUpgradeData data;
        data.UpgradeString = "Income";
        data.MaxLevel = 10;
        return std::make_shared<ScriptableTurretUpgrade>(std::move(data));
    }();
    Template plain = MakeProjectileTemplate(ProjectileLook{}, ProjectileKind::Plain);
    GameManager* game = nullptr;
    CubeGameplayManager* arena = nullptr;
    ResourceManager* resources = nullptr;
    AudioManager* audio = nullptr;
    TurretController* turret = nullptr;
};

}  // namespace cf::test

#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "arena/CubeGameplayManager.h"
#include "arena/GameplayCube.h"
#include "arena/ObjectReferenceManager.h"
#include "arena/PlayerReferenceRegistry.h"
#include "combat/Projectile.h"
#include "combat/ResourceManager.h"
#include "content/templates/CombatTemplates.h"
#include "core/GameManager.h"
#include "core/ProcessState.h"
#include "economy/ScriptableTurretUpgrade.h"
#include "feedback/AudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "screens/UICanvasManager.h"
#include "support/SilentClip.h"

namespace cf::test {

/// Colour number `id` with its cube and block materials, and a bullet material of `bullet`
/// when given (else shots take the cube material).
inline std::shared_ptr<GameplayPlayerReference> MakeColour(
    int id, std::optional<glm::vec4> bullet = std::nullopt, glm::vec4 uiColor = glm::vec4(1.0f)) {
    PlayerReferenceData data;
    data.id = id;
    data.uiColor = uiColor;
    data.uiHueShift = 0.1f * static_cast<float>(id);
    data.uiSatShift = 1.0f + static_cast<float>(id);
    data.material = std::make_shared<Material>("Colour" + std::to_string(id));
    data.blockMaterial = std::make_shared<Material>("Block" + std::to_string(id));
    if (bullet) {
        data.bulletColor = std::make_shared<Material>("Bullet" + std::to_string(id));
        data.bulletColor->DeclareColor(Material::kBaseColor, *bullet);
    }
    return std::make_shared<GameplayPlayerReference>(std::move(data));
}

inline std::shared_ptr<ScriptableTurretUpgrade> MakeUpgrade(const std::string& key,
                                                            bool isTurret = false,
                                                            int maxLevel = 10) {
    TurretUpgradeData data;
    data.UpgradeString = key;
    data.IsTurret = isTurret;
    data.MaxLevel = maxLevel;
    return std::make_shared<ScriptableTurretUpgrade>(std::move(data));
}

/// A level built in code, the one every suite and benchmark builds from: the colour registry
/// (colours 0 and 2, the human on 0) and the parts of a level, which a fixture adds between
/// `engine.BeginBuild()` and `engine.EndBuild()`, or all at once through `Build`,
/// `BuildLattice` and `BuildArena`.
class TestLevel {
public:
    TestLevel() {
        ResetProcessState();
        engine.Scenes().Register("Main", nullptr);
        engine.Scenes().LoadNow("Main", LoadSceneMode::Single);
        registry->Set(0, colour0);
        registry->Set(2, colour2);
    }

    struct CubeSpec {
        glm::vec3 position{0.0f};
        glm::vec3 meshScale{1.0f};
    };

    // The parts.

    /// The references to the empty colour, the income upgrade and the registry.
    ObjectReferenceManager& AddReferences(std::shared_ptr<Material> turretUiMaterial = nullptr) {
        return engine.CreateObject("References")
            .AddComponent<ObjectReferenceManager>(
                ObjectReferenceSettings{empty, income, registry, std::move(turretUiMaterial)});
    }
    GameManager& AddGame() {
        game = &engine.CreateObject("Game").AddComponent<GameManager>();
        return *game;
    }
    CubeGameplayManager& AddArena(ArenaSettings settings = {}, glm::vec3 position = {}) {
        GameObject& arenaObject = engine.CreateObject("Arena");
        arenaObject.GetTransform().SetPosition(position);
        arena = &arenaObject.AddComponent<CubeGameplayManager>(std::move(settings));
        return *arena;
    }
    /// A cube of the arena at `position` with a mesh below it, held by `owner` from the start.
    GameplayCube& AddCube(std::string name, glm::vec3 position, PlayerReferencePtr owner = {},
                          glm::vec3 meshScale = glm::vec3(1.0f),
                          const std::shared_ptr<Material>& meshMaterial = nullptr) {
        GameObject& cube = engine.CreateObject(std::move(name), &arena->GetGameObject());
        cube.GetTransform().SetPosition(position);
        GameObject& mesh = engine.CreateObject("Mesh", &cube);
        mesh.GetTransform().SetLocalScale(meshScale);
        MeshRenderer& renderer = mesh.AddComponent<MeshRenderer>();
        if (meshMaterial != nullptr) {
            renderer.SetSharedMaterial(meshMaterial);
        }
        return cube.AddComponent<GameplayCube>(CubeSettings{std::move(owner)});
    }
    /// An arena of pitch 1 with cubes at (x, 0, z) for x < w and z < h, in x-major order;
    /// those in `owned` are the human's from the start.
    CubeGameplayManager& AddLatticeArena(int w, int h, const std::vector<glm::ivec2>& owned = {},
                                         const std::shared_ptr<Material>& meshMaterial = nullptr) {
        ArenaSettings settings;
        settings.gridSizeXZ = 1.0f;
        AddArena(std::move(settings));
        for (int x = 0; x < w; ++x) {
            for (int z = 0; z < h; ++z) {
                bool start = false;
                for (const glm::ivec2& o : owned) {
                    start = start || (o.x == x && o.y == z);
                }
                AddCube("Cube", glm::vec3(static_cast<float>(x), 0.0f, static_cast<float>(z)),
                        start ? colour0 : nullptr, glm::vec3(1.0f), meshMaterial);
            }
        }
        return *arena;
    }
    ResourceManager& AddResources(ResourceManagerSettings pools) {
        resources =
            &engine.CreateObject("Resources").AddComponent<ResourceManager>(std::move(pools));
        return *resources;
    }
    /// A sound manager with a silent clip of `clipSeconds` for each of `tags`, playing through
    /// one effects source.
    AudioManager& AddSounds(const std::vector<std::string>& tags,
                            AudioManagerSettings settings = {}, float clipSeconds = 0.05f) {
        for (const std::string& tag : tags) {
            settings.allClips.push_back({tag, SilentClip(tag, clipSeconds)});
        }
        GameObject& root = engine.CreateObject("AudioManager");
        audio = &root.AddComponent<AudioManager>(std::move(settings));
        audio->SetSource(&engine.CreateObject("Effects", &root).AddComponent<AudioSource>());
        return *audio;
    }
    /// The screen manager, on "Screens"; a test adds the screens it needs under it.
    UICanvasManager& AddScreens() {
        return engine.CreateObject("Screens").AddComponent<UICanvasManager>();
    }

    // Whole levels.

    /// The references (with a turret UI material), the game manager and an arena of cubes at
    /// the given points; `overrides` names the owner each cube starts with.
    CubeGameplayManager& Build(const std::vector<CubeSpec>& cubes, ArenaSettings settings = {}) {
        engine.BeginBuild();
        uiMaterial = std::make_shared<Material>("TurretUI");
        uiMaterial->DeclareFloat("_HsvShift", 0.0f);
        uiMaterial->DeclareFloat("_HsvSaturation", 1.0f);
        AddReferences(uiMaterial);
        AddGame();
        AddArena(std::move(settings), arenaPosition);
        for (std::size_t i = 0; i < cubes.size(); ++i) {
            AddCube("Cube" + std::to_string(i), cubes[i].position, overrides(i),
                    cubes[i].meshScale);
        }
        engine.EndBuild();
        return *arena;
    }
    /// `Build` with cubes on a w × h lattice of pitch 1 from the origin, in x-major order.
    CubeGameplayManager& BuildLattice(int w, int h, ArenaSettings settings = {}) {
        settings.gridSizeXZ = 1.0f;
        std::vector<CubeSpec> specs;
        for (int x = 0; x < w; ++x) {
            for (int z = 0; z < h; ++z) {
                specs.push_back({{static_cast<float>(x), 0.0f, static_cast<float>(z)}});
            }
        }
        return Build(specs, std::move(settings));
    }
    /// The references and `AddLatticeArena`, no game manager, and with `withResources` a pool
    /// of plain shots for each colour.
    void BuildArena(int w, int h, const std::vector<glm::ivec2>& owned = {},
                    bool withResources = true) {
        engine.BeginBuild();
        AddReferences();
        AddLatticeArena(w, h, owned);
        if (withResources) {
            AddResources(
                ResourceManagerSettings{{{colour0->ProjectileResourceString(), plain, 4},
                                         {colour2->ProjectileResourceString(), plain, 4}}});
        }
        engine.EndBuild();
    }

    // Playing and looking.

    void Step(int frames = 1) { Step(frames, frameSeconds); }
    void Step(int frames, float dt) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(dt);
        }
    }
    /// First frame done and the level running.
    void StartPlaying() {
        Step();
        game->SetCurrentGameState(GameState::InGame);
    }
    int Owned(const PlayerReferencePtr& colour) const {
        int n = 0;
        for (const GameplayCube* cube : arena->AllCubes()) {
            n += cube->GameplayPlayerReference() == colour ? 1 : 0;
        }
        return n;
    }
    int HumanCubes() const { return Owned(colour0); }
    GameplayCube* CubeAt(int i) const { return arena->AllCubes()[static_cast<std::size_t>(i)]; }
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
    /// What `Step` advances by.
    float frameSeconds = 1.0f / 60.0f;
    std::shared_ptr<PlayerReferenceRegistry> registry = std::make_shared<PlayerReferenceRegistry>();
    PlayerReferencePtr empty = MakeColour(GameplayPlayerReference::kEmptyId, glm::vec4(1.0f));
    PlayerReferencePtr colour0 = MakeColour(0, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    PlayerReferencePtr colour2 = MakeColour(2, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    std::shared_ptr<ScriptableTurretUpgrade> income = MakeUpgrade("Income");
    Template plain = MakeProjectileTemplate(ProjectileLook{}, ProjectileKind::Plain);
    std::shared_ptr<Material> uiMaterial;
    glm::vec3 arenaPosition{0.0f};
    std::function<PlayerReferencePtr(std::size_t)> overrides = [](std::size_t) {
        return PlayerReferencePtr{};
    };
    GameManager* game = nullptr;
    CubeGameplayManager* arena = nullptr;
    ResourceManager* resources = nullptr;
    AudioManager* audio = nullptr;
};

class LevelTest : public ::testing::Test, public TestLevel {};

/// A level test whose frames hold exactly one physics step each.
class CombatTest : public LevelTest {
protected:
    static constexpr float kFrame = 0.02f;

    CombatTest() { frameSeconds = kFrame; }
};

}  // namespace cf::test

/*
 * Builds a small playable arena in code for tests to step through frame by frame. The constructor
 * prepares the process state, the scene and the colours; a test may then change `overrides` or
 * `arenaPosition`, and calls `Build` or `BuildLattice`, which read them once. After that,
 * `StartPlaying` runs the first frame and starts the level, and `Step` moves time on. The `game`
 * and `arena` pointers are null until the build.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "arena/CubeGameplayManager.h"
#include "arena/GameplayCube.h"
#include "arena/ObjectReferenceManager.h"
#include "arena/PlayerReferenceRegistry.h"
#include "core/GameManager.h"
#include "core/ProcessState.h"
#include "economy/ScriptableTurretUpgrade.h"
#include "platform/Engine.h"
#include "platform/MeshRenderer.h"

namespace cf::test {

// Every value follows from the id: 2 gives a hue shift of 0.2, a saturation shift of 3 and
// materials named Colour2 and Block2. Each call makes a new object, so two colours with the same
// id are still different pointers.
inline std::shared_ptr<GameplayPlayerReference> MakeColour(int id) {
    PlayerReferenceData data;
    data.id = id;
    data.uiHueShift = 0.1f * static_cast<float>(id);
    data.uiSatShift = 1.0f + static_cast<float>(id);
    data.material = std::make_shared<Material>("Colour" + std::to_string(id));
    data.blockMaterial = std::make_shared<Material>("Block" + std::to_string(id));
    return std::make_shared<GameplayPlayerReference>(std::move(data));
}

inline std::shared_ptr<ScriptableTurretUpgrade> MakeUpgrade(const std::string& key, bool isTurret,
                                                            int maxLevel = 10) {
    TurretUpgradeData data;
    data.UpgradeString = key;
    data.IsTurret = isTurret;
    data.MaxLevel = maxLevel;
    return std::make_shared<ScriptableTurretUpgrade>(std::move(data));
}

/// A tiny level: the reference registry (colours 0 and 2), the game manager and an arena of
/// cubes at the given positions, each with a unit mesh below it.
struct ArenaLevel {
    // The members below are initialised before this body runs, so the colours already exist when
    // they are registered. Id 1 is left without an entry.
    ArenaLevel() {
        ResetProcessState();
        engine.Scenes().Register("Main", nullptr);
        engine.Scenes().LoadNow("Main", LoadSceneMode::Single);
        registry->Set(0, colour0);
        registry->Set(2, colour2);
        income = MakeUpgrade("Income", false);
    }

    struct CubeSpec {
        glm::vec3 position{0.0f};
        glm::vec3 meshScale{1.0f};
    };

    // Creates the references, then the game manager, then the arena, and last the cubes as its
    // children. Cube `i` is named after its index and takes its start colour from `overrides(i)`.
    CubeGameplayManager& Build(const std::vector<CubeSpec>& cubes, ArenaSettings settings = {}) {
        engine.BeginBuild();
        GameObject& refs = engine.CreateObject("References");
        uiMaterial = std::make_shared<Material>("TurretUI");
        uiMaterial->DeclareFloat("_HsvShift", 0.0f);
        uiMaterial->DeclareFloat("_HsvSaturation", 1.0f);
        refs.AddComponent<ObjectReferenceManager>(
            ObjectReferenceSettings{empty, income, registry, uiMaterial});
        game = &engine.CreateObject("Game").AddComponent<GameManager>();
        GameObject& arenaObject = engine.CreateObject("Arena");
        arenaObject.GetTransform().SetPosition(arenaPosition);
        arena = &arenaObject.AddComponent<CubeGameplayManager>(std::move(settings));
        for (std::size_t i = 0; i < cubes.size(); ++i) {
            GameObject& cube = engine.CreateObject("Cube" + std::to_string(i), &arenaObject);
            cube.GetTransform().SetPosition(cubes[i].position);
            GameObject& mesh = engine.CreateObject("Mesh", &cube);
            // The scale goes on the child mesh, so a test can vary a cube's visible size without
            // scaling the cube object.
            mesh.GetTransform().SetLocalScale(cubes[i].meshScale);
            mesh.AddComponent<MeshRenderer>();
            cube.AddComponent<GameplayCube>(CubeSettings{overrides(i)});
        }
        engine.EndBuild();
        return *arena;
    }

    /// Cubes on a w × h lattice of pitch 1 from the origin, in x-major order.
    CubeGameplayManager& BuildLattice(int w, int h, ArenaSettings settings = {}) {
        // Replaces whatever cell size the caller passed, to match the pitch of 1.
        settings.gridSizeXZ = 1.0f;
        std::vector<CubeSpec> specs;
        for (int x = 0; x < w; ++x) {
            for (int z = 0; z < h; ++z) {
                // The cube at column x and row z gets index x * h + z: with h = 11, column 3 and
                // row 2 give 35.
                specs.push_back({{static_cast<float>(x), 0.0f, static_cast<float>(z)}});
            }
        }
        return Build(specs, std::move(settings));
    }

    // The index is not checked: it must lie below the number of cubes, and the arena must be
    // built.
    GameplayCube* CubeAt(int i) const { return arena->AllCubes()[static_cast<std::size_t>(i)]; }
    void Step(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(dt);
        }
    }
    /// First frame done and the level running.
    void StartPlaying() {
        Step();
        game->SetCurrentGameState(GameState::InGame);
    }
    // Compares pointers, not ids, so pass one of this level's own colours. A null colour counts
    // the cubes that have no owner.
    int Owned(const PlayerReferencePtr& colour) const {
        int n = 0;
        for (const GameplayCube* cube : arena->AllCubes()) {
            n += cube->GameplayPlayerReference() == colour ? 1 : 0;
        }
        return n;
    }

    // Declared first, so it is destroyed last, after the shared references below are released.
    Engine engine;
    std::shared_ptr<PlayerReferenceRegistry> registry = std::make_shared<PlayerReferenceRegistry>();
    PlayerReferencePtr empty = MakeColour(GameplayPlayerReference::kEmptyId);
    PlayerReferencePtr colour0 = MakeColour(0);
    PlayerReferencePtr colour2 = MakeColour(2);
    std::shared_ptr<ScriptableTurretUpgrade> income;
    std::shared_ptr<Material> uiMaterial;
    glm::vec3 arenaPosition{0.0f};
    // Null means no override for that cube.
    std::function<PlayerReferencePtr(std::size_t)> overrides = [](std::size_t) {
        return PlayerReferencePtr{};
    };
    GameManager* game = nullptr;
    CubeGameplayManager* arena = nullptr;
};

// The test framework constructs a new fixture for each test, so no level is carried over to the
// next.
class ArenaFixture : public ::testing::Test, public ArenaLevel {};

}  // namespace cf::test

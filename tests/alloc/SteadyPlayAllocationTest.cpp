#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AllocationCounter.h"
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

namespace cf::test {
namespace {

std::shared_ptr<GameplayPlayerReference> MakeColour(int id) {
    PlayerReferenceData data;
    data.id = id;
    data.material = std::make_shared<Material>("Colour" + std::to_string(id));
    data.blockMaterial = std::make_shared<Material>("Block" + std::to_string(id));
    data.bulletColor = std::make_shared<Material>("Bullet" + std::to_string(id));
    data.bulletColor->DeclareColor(Material::kBaseColor, glm::vec4(1.0f));
    return std::make_shared<GameplayPlayerReference>(std::move(data));
}

std::shared_ptr<ScriptableTurretUpgrade> MakeUpgrade(const std::string& key) {
    TurretUpgradeData data;
    data.UpgradeString = key;
    data.MaxLevel = 10;
    return std::make_shared<ScriptableTurretUpgrade>(std::move(data));
}

/// A level in code: the human's colour, a lattice of cubes, the projectile pools and two
/// turrets in the arena firing pooled shots that paint cubes and splat.
class SteadyPlay : public ::testing::Test {
protected:
    static constexpr int kSide = 40;
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kPoolSize = 32;

    SteadyPlay() {
        ResetProcessState();
        // Sound effects queue their tags as strings; the player's switch leaves them out.
        engine.Settings().SetInt("VolumeEnabled", 0);
        engine.Scenes().Register("Main", nullptr);
        engine.Scenes().LoadNow("Main", LoadSceneMode::Single);
        registry->Set(0, human);
        engine.BeginBuild();
        engine.CreateObject("References")
            .AddComponent<ObjectReferenceManager>(
                ObjectReferenceSettings{empty, MakeUpgrade("Income"), registry, nullptr});
        engine.CreateObject("Game").AddComponent<GameManager>();
        engine.CreateObject("Audio").AddComponent<AudioManager>();
        GameObject& arenaObject = engine.CreateObject("Arena");
        ArenaSettings settings;
        settings.gridSizeXZ = 1.0f;
        arena = &arenaObject.AddComponent<CubeGameplayManager>(std::move(settings));
        for (int x = 0; x < kSide; ++x) {
            for (int z = 0; z < kSide; ++z) {
                GameObject& cube = engine.CreateObject("Cube", &arenaObject);
                cube.GetTransform().SetPosition(
                    glm::vec3(static_cast<float>(x), 0.0f, static_cast<float>(z)));
                engine.CreateObject("Mesh", &cube)
                    .AddComponent<MeshRenderer>()
                    .SetSharedMaterial(empty->GetMaterial());
                cube.AddComponent<GameplayCube>(CubeSettings{});
            }
        }
        // The turrets' pool, authored large enough for every shot in flight at once (a miss
        // lives five seconds), so that it never has to grow.
        resources = &engine.CreateObject("Resources")
                         .AddComponent<ResourceManager>(
                             ResourceManagerSettings{{{PoolTag(), projectile, kPoolSize}}});
        engine.EndBuild();

        TurretSettings turret;
        turret.projectileReference = projectile;
        turret.baseShotDelay = 0.4f;
        turret.minShotDelay = 0.4f;
        turret.speedUpgrade = MakeUpgrade("Speed");
        turret.chargeUpgrade = MakeUpgrade("Charge");
        const Template recipe = MakeTurretTemplate(BasicTurretLook(), turret);
        turrets[0] =
            engine.Instantiate(recipe, {12.0f, 0.0f, 12.0f}).GetComponent<TurretController>();
        turrets[1] =
            engine.Instantiate(recipe, {27.0f, 0.0f, 27.0f}).GetComponent<TurretController>();
    }

    std::string PoolTag() const { return human->ProjectileResourceString() + projectile.Name(); }

    void Play(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            engine.Step(kFrame);
        }
    }

    int HumanCubes() const {
        int n = 0;
        for (const GameplayCube* cube : arena->AllCubes()) {
            n += cube->GameplayPlayerReference() == human ? 1 : 0;
        }
        return n;
    }

    Engine engine;
    std::shared_ptr<PlayerReferenceRegistry> registry = std::make_shared<PlayerReferenceRegistry>();
    PlayerReferencePtr empty = MakeColour(GameplayPlayerReference::kEmptyId);
    PlayerReferencePtr human = MakeColour(0);
    Template projectile = MakeProjectileTemplate(ProjectileLook{}, ProjectileKind::Plain);
    CubeGameplayManager* arena = nullptr;
    ResourceManager* resources = nullptr;
    TurretController* turrets[2] = {nullptr, nullptr};
};

TEST_F(SteadyPlay, TurretsFiringPooledProjectilesAllocateNothingOnceWarm) {
    // Warm-up: every pooled shot, its trails and its splat have flown a whole life, and the
    // hash cells and scratch buffers have reached their sizes.
    Play(12.0f);
    const int paintedBefore = HumanCubes();
    const float lastShot = turrets[0]->LastShotTime();

    AllocationCounter counter;
    counter.Start();
    Play(6.0f);
    const long allocations = counter.Stop();

    EXPECT_EQ(allocations, 0);
    // The counted frames really were play: shots kept coming, painted and went back.
    EXPECT_GT(turrets[0]->LastShotTime(), lastShot + 5.0f);
    EXPECT_GT(turrets[1]->LastShotTime(), lastShot + 5.0f);
    EXPECT_GT(paintedBefore, 0);
    EXPECT_GT(HumanCubes(), paintedBefore);
    EXPECT_EQ(resources->PoolSize(PoolTag()), static_cast<std::size_t>(kPoolSize));
}

}  // namespace
}  // namespace cf::test

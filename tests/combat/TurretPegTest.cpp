#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <string>
#include <vector>

#include "combat/TurretController.h"
#include "combat/TurretPeg.h"
#include "combat/TurretPegManager.h"
#include "core/GameManager.h"
#include "economy/UpgradeLibrary.h"
#include "platform/core/Log.h"
#include "platform/scene/Animator.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Image.h"
#include "support/TestLevel.h"

namespace cf::test {
namespace {

class TurretPegTest : public CombatTest {
protected:
    // Two upgrades with different sprites and turret names let the tests tell which one a peg
    // offers and which one it received.
    TurretPegTest() {
        TurretSettings settings;
        settings.projectileReference = plain;
        settings.speedUpgrade = MakeUpgrade("Speed");
        settings.chargeUpgrade = MakeUpgrade("Charge");
        settings.doExplodeOnLanding = false;
        basic = AddTurretUpgrade("BasicTurretUpgrade",
                                 MakeTurretTemplate(BasicTurretLook(), settings), "SpriteBasic");
        twin = AddTurretUpgrade("TwinTurretUpgrade", MakeTurretTemplate(TwinTurretLook(), settings),
                                "SpriteTwin");
    }

    static std::shared_ptr<ScriptableTurretUpgrade> AddTurretUpgrade(const std::string& key,
                                                                     Template turret,
                                                                     const std::string& sprite) {
        TurretUpgradeData data;
        data.UpgradeString = key;
        data.IsTurret = true;
        data.TurretTemplate = std::move(turret);
        data.TurretDisplaySprite = sprite;
        return Upgrades().Add(std::move(data));
    }

    /// The arena, a camera looking straight down, three pegs in a row and their manager.
    void BuildLevel() {
        // BuildArena opens and closes a build of its own, so the camera, pegs and manager go into
        // a second one afterwards.
        BuildArena(3, 3);
        engine.BeginBuild();
        GameObject& eye = engine.CreateObject("Camera");
        eye.GetTransform().SetPosition({0.0f, 20.0f, 10.0f});
        eye.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
        camera = &eye.AddComponent<Camera>();
        // After a reload the old pointers refer to pegs of the unloaded scene, so the list is
        // emptied before it is filled again.
        pegs.clear();
        TurretPegManagerSettings settings;
        // The pegs stand at x = -4, 0 and 4, with z = 10 to keep them clear of the 3 × 3 arena.
        // The index i is also the number in the settings key, so pegs[1] saves under "Peg_1".
        for (int i = 0; i < 3; ++i) {
            GameObject& object = engine.Instantiate(
                MakePegTemplate(PegLook{}, i), {static_cast<float>(i - 1) * 4.0f, 0.0f, 10.0f});
            pegs.push_back(object.GetComponent<TurretPeg>());
            settings.allPegs.emplace_back(pegs.back());
        }
        // The manager is created after the pegs because its settings hold references to them.
        manager = &engine.CreateObject("Pegs").AddComponent<TurretPegManager>(std::move(settings));
        engine.EndBuild();
        Step();
    }

    // Settings survive this while the scene does not. Pointers to pegs or turrets taken earlier
    // must be fetched again from the members.
    void Reload() {
        engine.Scenes().LoadNow("Main", LoadSceneMode::Single);
        BuildLevel();
    }

    // Press and release get a frame each; queued within one frame, they would not be seen as two
    // separate states.
    void Tap(glm::vec3 world) {
        const glm::vec3 pixel = camera->WorldToScreenPoint(world);
        engine.GetInput().PointerDown({pixel.x, pixel.y});
        Step();
        engine.GetInput().PointerUp({pixel.x, pixel.y});
        Step();
    }
    void Tap(const TurretPeg* peg) { Tap(peg->GetTransform().Position()); }

    // The animator flag and the highlight must both be on, so a false result means that at least
    // one of them is off.
    static bool Selectable(const TurretPeg* peg) {
        return peg->Parts().anim->GetBool("Active") && peg->Parts().highlight->ActiveSelf();
    }
    static const std::string& Shown(const TurretPeg* peg) {
        return peg->Parts().displayImage->sprite;
    }
    // A peg counts as free if the manager lists it and it holds no turret; one missing from the
    // list is reported as not free.
    bool IsFree(const TurretPeg* peg) const {
        for (const Ref<TurretPeg>& free : manager->AllPegs()) {
            if (free.Get() == peg) {
                return peg->AssociatedTurret() == nullptr;
            }
        }
        return false;
    }

    std::shared_ptr<ScriptableTurretUpgrade> basic;
    std::shared_ptr<ScriptableTurretUpgrade> twin;
    Camera* camera = nullptr;
    std::vector<TurretPeg*> pegs;
    TurretPegManager* manager = nullptr;
};

TEST_F(TurretPegTest, QueueTakesNoMoreTurretsThanFreePegs) {
    BuildLevel();
    EXPECT_TRUE(manager->HasPegAvailable());
    manager->TryAddTurretUpgrade(*basic);
    manager->TryAddTurretUpgrade(*basic);
    EXPECT_TRUE(manager->HasPegAvailable());
    manager->TryAddTurretUpgrade(*twin);
    // Three turrets now wait for three pegs. No peg is occupied yet, so the queue itself must
    // count against the free pegs, and the fourth upgrade below is dropped.
    EXPECT_FALSE(manager->HasPegAvailable());
    manager->TryAddTurretUpgrade(*twin);
    EXPECT_EQ(manager->QueuedTurrets(), 3u);
}

TEST_F(TurretPegTest, TouchesPlaceQueuedTurretsInOrderOnFreePegsOnly) {
    BuildLevel();
    manager->TryAddTurretUpgrade(*basic);
    manager->TryAddTurretUpgrade(*twin);
    for (const TurretPeg* peg : pegs) {
        EXPECT_TRUE(Selectable(peg));
        // All pegs offer the front of the queue, not one turret each. Once the basic turret is
        // placed, the remaining pegs switch to the twin.
        EXPECT_EQ(Shown(peg), "SpriteBasic");
    }

    Tap(glm::vec3(-20.0f, 0.0f, 10.0f));  // nothing on the peg layer
    EXPECT_EQ(manager->QueuedTurrets(), 2u);

    Tap(pegs[1]);
    ASSERT_NE(pegs[1]->AssociatedTurret(), nullptr);
    EXPECT_EQ(pegs[1]->AssociatedTurret()->GetGameObject().Name(), "Turret");
    EXPECT_FALSE(IsFree(pegs[1]));
    EXPECT_FALSE(Selectable(pegs[1]));
    EXPECT_EQ(Shown(pegs[0]), "SpriteTwin");
    // The quotes are part of the search text, so a stored "TwinTurret" would not match.
    EXPECT_NE(engine.Settings().GetString("Peg_1", "").find("\"Turret\""), std::string::npos);

    Tap(pegs[1]);  // occupied: the queue keeps its turret
    EXPECT_EQ(manager->QueuedTurrets(), 1u);

    Tap(pegs[2]);
    ASSERT_NE(pegs[2]->AssociatedTurret(), nullptr);
    EXPECT_EQ(pegs[2]->AssociatedTurret()->GetGameObject().Name(), "TwinTurret");
    EXPECT_EQ(manager->QueuedTurrets(), 0u);
    // With the queue empty there is nothing to offer: the peg stops being selectable although it
    // is still free.
    EXPECT_FALSE(Selectable(pegs[0]));
    EXPECT_TRUE(IsFree(pegs[0]));
}

TEST_F(TurretPegTest, PlacedTurretComesBackAfterAReloadUntilTheWin) {
    BuildLevel();
    // Places the turret directly, without the queue or a tap, to show that saving belongs to the
    // placement itself.
    pegs[1]->ActivateThis(*twin);
    const std::string saved = engine.Settings().GetString("Peg_1", "");
    ASSERT_FALSE(saved.empty());

    Reload();
    TurretController* restored = pegs[1]->AssociatedTurret();
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->GetGameObject().Name(), "TwinTurret");
    EXPECT_EQ(restored->GetGameObject().Parent(), pegs[1]->Parts().spawnTransform.Get());
    EXPECT_FALSE(IsFree(pegs[1]));
    EXPECT_TRUE(IsFree(pegs[0]));
    // Restoring a turret must leave its stored text as it was, or repeated reloads could change it
    // step by step.
    EXPECT_EQ(engine.Settings().GetString("Peg_1", ""), saved);
    // Gives the restored turret time to finish its arrival; by then the peg has shrunk to nothing
    // and the turret is active.
    Step(60);
    EXPECT_EQ(pegs[1]->Parts().pegTransform->GetTransform().LocalScale(), glm::vec3(0.0f));
    EXPECT_EQ(restored->CurrentState(), TurretController::State::Active);

    // Peg 2 has a key but no turret, so clearing has to go through all the pegs and not just the
    // occupied ones.
    engine.Settings().SetString("Peg_2", saved);
    manager->TryAddTurretUpgrade(*basic);
    manager->ClearAllSavedTurrets();
    for (const char* key : {"Peg_0", "Peg_1", "Peg_2"}) {
        EXPECT_FALSE(engine.Settings().HasKey(key)) << key;
    }
    // A basic turret was queued just before, so clearing must also withdraw the offer from the
    // free pegs.
    EXPECT_FALSE(Selectable(pegs[0]));
    EXPECT_FALSE(Selectable(pegs[2]));
}

TEST_F(TurretPegTest, AWinDropsTheWaitingTurretsAndPlacesNoMore) {
    BuildLevel();
    // The game is added after the pegs and their manager, and the win must still reach the
    // manager.
    AddGame();
    manager->TryAddTurretUpgrade(*basic);
    game->SetGameState(GameState::EndGame);
    EXPECT_EQ(manager->QueuedTurrets(), 0u);
    // The end of the game does more than empty the queue once: later upgrades are refused too, so
    // the tap below has nothing to place or save.
    manager->TryAddTurretUpgrade(*basic);
    EXPECT_EQ(manager->QueuedTurrets(), 0u);
    Tap(pegs[0]);
    EXPECT_EQ(pegs[0]->AssociatedTurret(), nullptr);
    EXPECT_FALSE(engine.Settings().HasKey("Peg_0"));
    EXPECT_FALSE(Selectable(pegs[0]));
}

TEST_F(TurretPegTest, UnreadableSavedTurretLeavesThePegFreeAndTheKeyAsItWas) {
    // In order: text that does not parse, a root that is not an object, a field of the wrong type,
    // names that match nothing, and an object without the fields.
    const std::string cases[] = {
        "not json",
        "[1, 2]",
        R"({"TurretTemplate": 5})",
        R"({"UpgradeString": "Gone", "TurretTemplate": "NoSuchTurret"})",
        "{}",
    };
    for (const std::string& stored : cases) {
        SCOPED_TRACE(stored);
        ResetProcessState();
        engine.Scenes().LoadNow("Main", LoadSceneMode::Single);
        // The text has to be stored, and the log capture started, before BuildLevel, because the
        // pegs read their keys while the level comes up.
        engine.Settings().SetString("Peg_0", stored);
        LogCapture capture;
        BuildLevel();
        EXPECT_TRUE(capture.Contains("key \"Peg_0\""));
        EXPECT_TRUE(IsFree(pegs[0]));
        // A failed read neither erases nor rewrites the key. The peg counts as free all the same
        // and can take a new turret.
        EXPECT_EQ(engine.Settings().GetString("Peg_0", ""), stored);
        EXPECT_TRUE(manager->HasPegAvailable());
    }
}

}  // namespace
}  // namespace cf::test

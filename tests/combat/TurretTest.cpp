#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "combat/BouncyProjectile.h"
#include "combat/TurretController.h"
#include "content/data/ContentFile.h"
#include "content/data/GameAssets.h"
#include "core/GameManager.h"
#include "economy/UpgradeLibrary.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Image.h"
#include "support/TestLevel.h"

namespace cf::test {
namespace {

class TurretTest : public CombatTest {
protected:
    // The baseline that the frame counts below rest on: one second between shots at speed level 0,
    // never less than 0.2 s, and explosions off. A test that needs something else changes its own
    // copy before passing it to MakeTurret.
    TurretSettings Settings() const {
        TurretSettings settings;
        settings.projectileReference = plain;
        settings.baseShotDelay = 1.0f;
        settings.minShotDelay = 0.2f;
        settings.doExplodeOnLanding = false;
        settings.speedUpgrade = speed;
        settings.chargeUpgrade = charge;
        return settings;
    }

    /// A turret standing off the grid, so its shots paint nothing.
    TurretController& MakeTurret(const TurretLook& look, TurretSettings settings) {
        GameObject& object =
            engine.Instantiate(MakeTurretTemplate(look, std::move(settings)), {50.0f, 0.0f, 50.0f});
        return *object.GetComponent<TurretController>();
    }
    TurretController& MakeTurret() { return MakeTurret(BasicTurretLook(), Settings()); }

    /// Frames until the turret fires next; -1 when it does not within `limit`.
    int FramesToNextShot(const TurretController& turret, int limit) {
        // The last shot time is only watched for a change, so comparing floats exactly is enough.
        // The count starts at the moment of the call, which is why tests that measure a full
        // interval first wait for one shot and then count to the next.
        const float last = turret.LastShotTime();
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (turret.LastShotTime() != last) {
                return i;
            }
        }
        return -1;
    }

    std::shared_ptr<ScriptableTurretUpgrade> speed = MakeUpgrade("Speed");
    std::shared_ptr<ScriptableTurretUpgrade> charge = MakeUpgrade("Charge");
};

TEST_F(TurretTest, SpeedLevelSetsTheIntervalAndFollowsTheUpgrade) {
    BuildArena(2, 2);
    struct Case {
        int level;
        float delay;
    };
    // Each level takes 0.08 s off the interval: 1.0 - 5 * 0.08 = 0.6 at level 5 and 0.2 at level
    // 10. Level 15 would come out at -0.2, so there the minimum delay of 0.2 holds.
    for (const Case c : {Case{0, 1.0f}, Case{5, 0.6f}, Case{10, 0.2f}, Case{15, 0.2f}}) {
        engine.Settings().SetInt("Speed", c.level);
        TurretController& turret = MakeTurret();
        Step();
        EXPECT_NEAR(turret.DelayPerShot(), c.delay, 1e-6f) << c.level;
        Destroy(&turret.GetGameObject());
    }
    engine.Settings().SetInt("Speed", 0);
    TurretController& turret = MakeTurret();
    Step();
    // The turret is already running and no frame is stepped after the upgrade, so the new
    // interval, 1.0 - 0.08 = 0.92, has to arrive with the upgrade itself.
    speed->DoUpgrade(1);
    EXPECT_NEAR(turret.DelayPerShot(), 0.92f, 1e-6f);
}

TEST_F(TurretTest, FirstShotComesAQuarterIntervalAfterTheFirstFrame) {
    BuildArena(2, 2);
    TurretController& turret = MakeTurret();
    Step();
    EXPECT_EQ(turret.CurrentState(), TurretController::State::Active);
    // The first frame sets the last shot time back by three quarters of an interval, so that a
    // quarter remains to wait. Adding 0.75 * 1.0 s to it gives back the time of that first frame.
    const float firstFrame = turret.LastShotTime() + 0.75f * turret.DelayPerShot();
    ASSERT_NE(FramesToNextShot(turret, 30), -1);
    EXPECT_GT(turret.LastShotTime() - firstFrame, 0.25f);
    // Shots happen on frame boundaries, so the first one may come up to one frame later than 0.25
    // s. The last term allows for float rounding.
    EXPECT_LE(turret.LastShotTime() - firstFrame, 0.25f + kFrame + 1e-4f);
    const int again = FramesToNextShot(turret, 60);
    EXPECT_EQ(again, 51);  // strictly more than one interval of 50 frames
}

TEST_F(TurretTest, ChargeAccumulatesInSinglePrecision) {
    BuildArena(2, 2);
    struct Case {
        int chargeLevel;
        int cubesToPowerShot;
    };
    // Fifty steps of 0.02f sum to just under 1, so level 0 needs a fifty-first cube.
    for (const Case c : {Case{4, 10}, Case{0, 51}, Case{1, 25}}) {
        engine.Settings().SetInt("Charge", c.chargeLevel);
        TurretController& turret = MakeTurret();
        Step();
        // Counting from 1 stops one cube short of the power shot, so the call after the loop is
        // the one that must tip it. With {4, 10}, nine calls leave the turret normal and the tenth
        // switches it.
        for (int i = 1; i < c.cubesToPowerShot; ++i) {
            turret.IncrementPower();
        }
        EXPECT_FALSE(turret.IsSpecialShot()) << c.chargeLevel;
        turret.IncrementPower();
        EXPECT_TRUE(turret.IsSpecialShot()) << c.chargeLevel;
        // The charge is capped at exactly 1, even where the steps overshoot: at level 0, 51 steps
        // of 0.02 would add up to about 1.02.
        EXPECT_EQ(turret.CurrentCharge(), 1.0f);
        Destroy(&turret.GetGameObject());
    }
}

TEST_F(TurretTest, PowerShotFiresFourTimesAsFastAndDrainsInFourSeconds) {
    BuildArena(2, 2);
    TurretController& turret = MakeTurret();
    Step();
    Image* fill = turret.Parts().powerShotFillImage.Get();
    ASSERT_NE(fill, nullptr);
    // No charge level is stored here, so the turret charges at level 0 and needs 51 cubes, as the
    // test above shows.
    for (int i = 0; i < 51; ++i) {
        turret.IncrementPower();
    }
    ASSERT_TRUE(turret.IsSpecialShot());
    EXPECT_EQ(fill->color, turret.Settings().powerShotActiveColor);
    EXPECT_EQ(fill->FillAmount(), 1.0f);

    // Lines the count up with a shot. The wait for this one depends on how far the interval had
    // run, so its length is not checked.
    FramesToNextShot(turret, 60);
    for (int shot = 0; shot < 4; ++shot) {
        EXPECT_EQ(FramesToNextShot(turret, 60), 13);  // a quarter of 50 frames, then one more
    }
    turret.IncrementPower();
    EXPECT_LT(turret.CurrentCharge(), 1.0f);  // a running power shot gains nothing

    // About 1.3 s have drained so far; the whole charge lasts 4 s.
    while (turret.CurrentCharge() > 0.05f) {
        ASSERT_TRUE(turret.IsSpecialShot());
        Step();
    }
    // The loop ends with at most 0.05 of the charge left. Draining a full charge takes 4 s, so the
    // rest lasts at most 0.2 s, which is ten frames of 0.02 s.
    Step(10);
    EXPECT_FALSE(turret.IsSpecialShot());
    EXPECT_EQ(fill->FillAmount(), 0.0f);
    EXPECT_EQ(fill->color, turret.Settings().powerShotDeactiveColor);
    // Again waits for a shot first, so that the next count covers one whole interval at normal
    // speed.
    FramesToNextShot(turret, 60);
    EXPECT_EQ(FramesToNextShot(turret, 60), 51);
}

TEST_F(TurretTest, ExtraMuzzlesFireWhenActiveAndNeverCharge) {
    struct Case {
        bool mainCharges;
        bool secondExtraActive;
        int shots;
    };
    for (const Case c : {Case{true, true, 3}, Case{true, false, 2}, Case{false, true, 3}}) {
        // Each case starts from a fresh process state and a newly loaded scene, so that shots left
        // in a pool by the case before are not counted. The arena belongs to the scene and has to
        // be built after the load.
        ResetProcessState();
        engine.Scenes().LoadNow("Main", LoadSceneMode::Single);
        BuildArena(2, 2);
        TurretSettings settings = Settings();
        settings.canProjectileContributeToSpecialPower = c.mainCharges;
        TurretController& turret = MakeTurret(TwinTurretLook(), settings);
        Step();
        // Switches off the second extra muzzle in one case, leaving the main muzzle and the first
        // extra one: two shots instead of three.
        turret.Parts().extraFireTransforms[1]->SetActive(c.secondExtraActive);
        const int before = Projectile::ProjectileCount();
        turret.FireProjectile(false, 20.0f);
        EXPECT_EQ(Projectile::ProjectileCount() - before, c.shots);
        int charging = 0;
        for (GameObject* object : resources->GetObjectReferenceList(turret.ResourceManagerTag())) {
            const Projectile* shot = object->GetComponent<Projectile>();
            // The pool's list also holds projectiles waiting to be used, so inactive ones are
            // passed over. Among the fired ones, a shot that is not exempted counts as charging,
            // and it must know its turret.
            if (object->ActiveSelf() && !shot->IsExemptedFromPointCalculation()) {
                EXPECT_EQ(shot->FiringTurret(), &turret);
                ++charging;
            }
        }
        EXPECT_EQ(charging, c.mainCharges ? 1 : 0);
    }
}

TEST_F(TurretTest, ColourChangeRegistersAPoolForTheNewTag) {
    BuildArena(2, 2);
    TurretController& turret = MakeTurret();
    Step();
    EXPECT_EQ(turret.ResourceManagerTag(), "Projectile_0Bullet");

    // The colour number is part of the pool's tag, so a change from 0 to 2 moves the turret to
    // another pool. That pool must exist right after the change, before any shot asks for it.
    GameManager::SetPlayerColor(2);
    EXPECT_EQ(turret.GameplayPlayerReference(), colour2);
    EXPECT_EQ(turret.ResourceManagerTag(), "Projectile_2Bullet");
    ASSERT_TRUE(resources->HasPool("Projectile_2Bullet"));

    LogCapture capture;
    const int before = Projectile::ProjectileCount();
    turret.FireProjectile(false, 20.0f);
    EXPECT_FALSE(capture.Contains("Pool does not exist", LogLevel::Info));
    EXPECT_EQ(Projectile::ProjectileCount(), before + 1);
    // Covers the whole pool, waiting projectiles as well as the fired one, since a later shot may
    // use any of them.
    for (GameObject* object : resources->GetObjectReferenceList("Projectile_2Bullet")) {
        EXPECT_EQ(object->GetComponent<Projectile>()->Reference(), colour2);
    }
}

// The stock turrets as the game's data makes them, placed in either order: whichever kind
// registers its pool first, every kind fires its own projectile.
TEST_F(TurretTest, EveryStockTurretFiresItsOwnProjectileWhicheverComesFirst) {
    std::string error;
    ASSERT_TRUE(Assets().Load(ContentDirectory(), error)) << error;
    struct Kind {
        const char* upgrade;
        bool bouncy;
    };
    std::vector<Kind> kinds = {
        {"TurretBasic", false}, {"TurretTwin", false}, {"TurretBouncer", true}};
    for (const char* order : {"basic first", "bouncer first"}) {
        SCOPED_TRACE(order);
        // Loading the scene again clears away the turrets and pools of the first pass, so the
        // second order really starts with nothing registered.
        engine.Scenes().LoadNow("Main", LoadSceneMode::Single);
        BuildArena(2, 2);
        std::vector<std::pair<TurretController*, bool>> turrets;
        for (const Kind& kind : kinds) {
            GameObject& object = engine.Instantiate(Upgrades().Find(kind.upgrade)->TurretTemplate(),
                                                    {50.0f, 0.0f, 50.0f});
            turrets.emplace_back(object.GetComponentInChildren<TurretController>(true),
                                 kind.bouncy);
        }
        Step();
        std::set<std::string> tags;
        for (const auto& [turret, firesBouncy] : turrets) {
            tags.insert(turret->ResourceManagerTag());
            const std::vector<GameObject*> shots =
                resources->GetObjectReferenceList(turret->ResourceManagerTag());
            // An empty pool would let the loop below pass without checking anything.
            ASSERT_FALSE(shots.empty());
            for (const GameObject* shot : shots) {
                EXPECT_EQ(shot->GetComponent<BouncyProjectile>() != nullptr, firesBouncy)
                    << turret->GetGameObject().Name();
            }
        }
        // The set drops duplicates, so two kinds sharing a tag would leave two entries instead of
        // three.
        EXPECT_EQ(tags.size(), kinds.size()) << "one pool per kind";
        EXPECT_TRUE(tags.count("Projectile_0Bullet")) << "the basic turret keeps its tag";
        // Reversing the list after the first pass puts the bouncer in front for the second. The
        // strings of the outer loop only label the failure messages.
        std::reverse(kinds.begin(), kinds.end());
    }
}

TEST_F(TurretTest, ShotWithoutAnyPoolIsSkipped) {
    BuildArena(2, 2, {}, false);
    // Capturing starts before the turret exists, so messages from its first frame count too. The
    // two shots that follow must not repeat the warning, hence exactly one in total.
    LogCapture capture;
    TurretController& turret = MakeTurret();
    Step();
    turret.FireProjectile(false, 20.0f);
    turret.FireProjectile(true, 20.0f);
    EXPECT_EQ(Projectile::ProjectileCount(), 0);
    EXPECT_EQ(capture.Count("found no ResourceManager"), 1);
}

}  // namespace
}  // namespace cf::test

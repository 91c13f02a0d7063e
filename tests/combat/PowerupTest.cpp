#include <glm/geometric.hpp>

#include "PieceFixture.h"
#include "arena/GraphicsController.h"
#include "combat/FatRoller.h"
#include "combat/MultiShooterPowerup.h"
#include "combat/MultiplyPowerup.h"
#include "combat/TimedMultiplierPowerup.h"
#include "content/templates/PieceTemplates.h"
#include "platform/engine/EngineSearch.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace cf::test {
namespace {

constexpr glm::vec3 kAbove{0.0f, 0.6f, 0.0f};

class PowerupTest : public PieceFixture {
protected:
    /// A bare powerup volume at `at` carrying a `T` built from `args`.
    template <typename T, typename... Args>
    T& BarePowerup(glm::vec3 at, Args&&... args) {
        engine.BeginBuild();
        GameObject& object = engine.CreateObject("Powerup");
        object.GetTransform().SetPosition(at);
        auto& volume = object.AddComponent<BoxCollider>();
        volume.isTrigger = true;
        volume.isStatic = true;
        volume.size = glm::vec3(0.8f, 1.2f, 0.8f);
        volume.center = glm::vec3(0.0f, 0.6f, 0.0f);
        T& component = object.AddComponent<T>(std::forward<Args>(args)...);
        engine.EndBuild();
        return component;
    }
    template <typename T>
    T& Place(PieceKind kind, glm::vec3 at, PieceOptions options = {}) {
        return *engine.Instantiate(MakePieceTemplate(kind, options), at).GetComponent<T>();
    }
    static MultiplySettings Copies(int n) {
        MultiplySettings settings;
        settings.multiplyValue = n;
        return settings;
    }
    static bool Ignores(Projectile& projectile, Powerup& powerup) {
        for (const Ref<Powerup>& p : projectile.PowerupIgnoreList()) {
            if (p.Get() == &powerup) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(PowerupTest, AProjectileSetsAPowerupOffOncePerLifeAndAVanishingOneOnlyOnce) {
    BuildLevel(2, 2);
    const glm::vec3 stay = kOffGrid;
    const glm::vec3 vanish = kOffGrid + glm::vec3(10.0f, 0.0f, 0.0f);
    BarePowerup<MultiplyPowerup>(stay, Copies(1));
    MultiplyPowerup& vanishing = Place<MultiplyPowerup>(PieceKind::Multiplier, vanish);
    Step();

    Projectile& first = MakeProjectile(stay + kAbove + glm::vec3(0, 0, -3));
    MoveTo(first, stay + kAbove);
    EXPECT_EQ(PooledInFlight(), 1);
    // Out and back in, as after a bounce: no second trigger.
    MoveTo(first, stay + kAbove + glm::vec3(0, 0, -3));
    MoveTo(first, stay + kAbove);
    EXPECT_EQ(PooledInFlight(), 1);
    Projectile& second = MakeProjectile(stay + kAbove + glm::vec3(0, 0, 3));
    MoveTo(second, stay + kAbove);
    EXPECT_EQ(PooledInFlight(), 2) << "a different projectile sets a staying powerup off";

    MoveTo(first, vanish + kAbove);
    EXPECT_EQ(PooledInFlight(), 4);
    EXPECT_FALSE(vanishing.IsActive());
    EXPECT_EQ(vanishing.Anim()->CurrentStateName(), "Vanish");
    MoveTo(second, vanish + kAbove);
    EXPECT_EQ(PooledInFlight(), 4) << "a vanishing powerup ignores every later projectile";
    const Ref<MultiplyPowerup> gone(&vanishing);
    StepSeconds(0.4f);
    EXPECT_FALSE(gone) << "the end of the vanish animation destroys it";
}

struct MultiplyCase {
    int multiplyValue;
    int enabledBefore;
    int copies;
    bool marked;
};

class MultiplierCountTest : public PowerupTest,
                            public ::testing::WithParamInterface<MultiplyCase> {};

TEST_P(MultiplierCountTest, CopiesFollowTheValueAndTheProjectileCap) {
    const MultiplyCase c = GetParam();
    BuildLevel(2, 2);
    MultiplyPowerup& multiplier = BarePowerup<MultiplyPowerup>(kOffGrid, Copies(c.multiplyValue));
    Projectile& projectile = MakeProjectile(kOffGrid + kAbove + glm::vec3(0, 0, -3), turret,
                                            glm::normalize(glm::vec3(1, 0, 1)));
    Step();
    Process().liveProjectiles += c.enabledBefore - Projectile::ProjectileCount();
    MoveTo(projectile, kOffGrid + kAbove);

    EXPECT_EQ(PooledInFlight(), c.copies);
    EXPECT_EQ(Ignores(projectile, multiplier), c.marked);
    for (Projectile* copy : PooledProjectiles()) {
        const glm::vec3 offset =
            copy->GetTransform().Position() - projectile.GetTransform().Position();
        EXPECT_NEAR(offset.y, 0.0f, 1e-4f);
        EXPECT_NEAR(glm::length(offset), 1.0f, 0.25f) << "one unit aside, less one step of flight";
        EXPECT_NEAR(glm::dot(copy->CurrentDirection(), projectile.GetTransform().Forward()), 1.0f,
                    1e-4f);
        EXPECT_EQ(copy->FiringTurret(), turret);
        EXPECT_TRUE(copy->IsExemptedFromPointCalculation());
        EXPECT_EQ(copy->Reference(), colour0);
        EXPECT_TRUE(Ignores(*copy, multiplier));
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, MultiplierCountTest,
                         ::testing::Values(MultiplyCase{3, 500, 3, true},
                                           MultiplyCase{3, 501, 0, false},
                                           MultiplyCase{0, 1, 0, true},
                                           MultiplyCase{-2, 1, 0, true}));

TEST_F(PowerupTest, CopiesInheritTheIgnoreListSoEarlierMultipliersStayUntouched) {
    BuildLevel(2, 2);
    const glm::vec3 a = kOffGrid;
    const glm::vec3 b = kOffGrid + glm::vec3(6.0f, 0.0f, 0.0f);
    MultiplyPowerup& first = BarePowerup<MultiplyPowerup>(a, Copies(1));
    MultiplyPowerup& second = BarePowerup<MultiplyPowerup>(b, Copies(1));
    Projectile& projectile = MakeProjectile(a + kAbove + glm::vec3(0, 0, -3));
    MoveTo(projectile, a + kAbove);
    MoveTo(projectile, b + kAbove);
    ASSERT_EQ(PooledInFlight(), 2);

    Projectile* fromSecond = nullptr;
    for (Projectile* copy : PooledProjectiles()) {
        if (Ignores(*copy, second)) {
            fromSecond = copy;
        }
    }
    ASSERT_NE(fromSecond, nullptr);
    EXPECT_TRUE(Ignores(*fromSecond, first));
    fromSecond->FireThis(glm::vec3(0.0f), nullptr, true);
    MoveTo(*fromSecond, a + kAbove + glm::vec3(0, 0, -3));
    MoveTo(*fromSecond, a + kAbove);
    EXPECT_EQ(PooledInFlight(), 2);
}

TEST_F(PowerupTest, AMultiShooterTakesTurretShotsAndCopiesButNotItsOwnShots) {
    BuildLevel(2, 2);
    const glm::vec3 shooterAt = kOffGrid + glm::vec3(8.0f, 0.0f, 0.0f);
    auto& shooter = Place<MultiShooterPowerup>(PieceKind::MultiShooter, shooterAt);
    auto& bystander =
        Place<MultiShooterPowerup>(PieceKind::MultiShooter, shooterAt + glm::vec3(0, 0, 4));
    BarePowerup<MultiplyPowerup>(kOffGrid, Copies(1));
    Step();

    // A copy from a multiplier keeps the turret, so it sets the shooter off.
    Projectile& projectile = MakeProjectile(kOffGrid + kAbove + glm::vec3(0, 0, -3), turret);
    MoveTo(projectile, kOffGrid + kAbove);
    Projectile* copy = PooledProjectiles().at(0);
    copy->FireThis(glm::vec3(0.0f), turret, true);
    MoveTo(*copy, shooterAt + kAbove);
    EXPECT_EQ(shooter.GameplayPlayerReference(), colour0);
    Animator* head = shooter.GetGameObject().FindChild("Head")->GetComponent<Animator>();
    EXPECT_TRUE(head->GetBool("Rotating"));
    EXPECT_EQ(PooledInFlight(), 1 + 4) << "the copy and a volley from every muzzle";

    // Its shots have no firing turret: parked in another shooter they leave it alone.
    for (Projectile* shot : PooledProjectiles()) {
        if (shot->FiringTurret() == nullptr) {
            shot->FireThis(glm::vec3(0.0f), nullptr, true);
            MoveTo(*shot, shooterAt + glm::vec3(0, 0, 4) + kAbove);
            break;
        }
    }
    EXPECT_EQ(bystander.GameplayPlayerReference(), nullptr);
}

TEST_F(PowerupTest, ATriggeredMultiShooterPaintsUnderItAndFiresEveryHalfSecond) {
    BuildLevel(7, 7);
    auto& shooter = Place<MultiShooterPowerup>(PieceKind::MultiShooter, {3.0f, 0.0f, 3.0f});
    Step();
    Projectile& projectile = MakeProjectile(kOffGrid + kAbove, turret);
    const int before = Projectile::ProjectileCount();
    ASSERT_TRUE(shooter.TryTriggerThis(projectile));
    EXPECT_EQ(Projectile::ProjectileCount() - before, 4);
    StepSeconds(0.3f);
    EXPECT_TRUE(Human(3, 3));
    EXPECT_TRUE(Human(5, 3)) << "2 units away";
    EXPECT_FALSE(Human(6, 3));
    EXPECT_FALSE(Human(5, 5)) << "2.83 units away";
    for (Projectile* shot : PooledProjectiles()) {
        EXPECT_EQ(shot->FiringTurret(), nullptr);
        EXPECT_TRUE(shot->IsExemptedFromPointCalculation());
    }
    // Volleys at 0, about 0.52 and 1.04 seconds; the one after that is past 1.2 seconds.
    Process().liveProjectiles = 0;
    int fired = 0;
    for (int i = 0; i < 45; ++i) {
        const int live = Projectile::ProjectileCount();
        Step();
        fired += Projectile::ProjectileCount() > live ? 1 : 0;
    }
    EXPECT_EQ(fired, 2);
}

TEST_F(PowerupTest, ATimedMultiplierWorksOnlyInItsWindowsAndItsClockNeedsPlay) {
    BuildLevel(2, 2);
    auto& timed = Place<TimedMultiplierPowerup>(PieceKind::TimedMultiplier, kOffGrid);
    Step();
    StepSeconds(7.8f);
    EXPECT_FALSE(timed.IsActive());
    Projectile& early = MakeProjectile(kOffGrid + kAbove + glm::vec3(0, 0, -3));
    MoveTo(early, kOffGrid + kAbove);
    EXPECT_EQ(PooledInFlight(), 0);
    EXPECT_FALSE(Ignores(early, timed)) << "a refused projectile may try again";

    const float waited = timed.CurrentTimer();
    game->SetCurrentGameState(GameState::Color);
    StepSeconds(3.0f);
    game->SetCurrentGameState(GameState::InGame);
    game->AddPause(this);
    StepSeconds(3.0f);
    EXPECT_FLOAT_EQ(timed.CurrentTimer(), waited);
    EXPECT_FALSE(timed.IsActive());
    game->RemovePause(this);

    StepSeconds(0.3f);
    ASSERT_TRUE(timed.IsActive());
    EXPECT_TRUE(timed.Anim()->GetBool("Active"));
    MoveTo(early, kOffGrid + kAbove + glm::vec3(0, 0, -3));
    MoveTo(early, kOffGrid + kAbove);
    EXPECT_EQ(PooledInFlight(), 2);
    EXPECT_TRUE(timed.IsActive()) << "it stays for the next windows";

    StepSeconds(2.0f);
    auto* fill = timed.GetGameObject().FindChild("Gauge")->GetComponent<Image>();
    EXPECT_NEAR(fill->FillAmount(), 0.5f, 0.05f);
    StepSeconds(2.1f);
    EXPECT_FALSE(timed.IsActive());
    EXPECT_FALSE(timed.Anim()->GetBool("Active"));
    // Closed up to 0.44 seconds ago; the next window opens 8 seconds after the close.
    StepSeconds(7.4f);
    EXPECT_FALSE(timed.IsActive());
    StepSeconds(0.6f);
    EXPECT_TRUE(timed.IsActive());
}

TEST_F(PowerupTest, ABombCapturesItsDiscOnceTheRippleHasPassedAndVanishes) {
    // The projectile's own cell is the human's already, so it keeps flying through the bomb.
    BuildLevel(15, 15, {{7, 7}});
    auto& bomb = Place<Powerup>(PieceKind::Bomb, {7.0f, 0.0f, 7.0f});
    Step();
    ParticleSystem* burst = bomb.GetGameObject().FindChild("Burst")->GetComponent<ParticleSystem>();
    MakeProjectile({7.0f, 0.6f, 7.0f});
    Step();
    EXPECT_EQ(burst->GetGameObject().Parent(), nullptr);
    EXPECT_TRUE(burst->IsPlaying());
    EXPECT_FALSE(bomb.IsActive());

    StepSeconds(0.7f);
    for (GameplayCube* cube : arena->AllCubes()) {
        const glm::vec3 p = cube->GetTransform().Position();
        const float d = glm::length(glm::vec2(p.x - 7.0f, p.z - 7.0f));
        EXPECT_EQ(cube->GameplayPlayerReference() == colour0, d <= 6.0f) << p.x << "," << p.z;
    }
    EXPECT_EQ(AudioManager::SoundsStarted(), std::vector<std::string>{"Powerup"});
}

TEST_F(PowerupTest, LightningOnlyBurstsAndSoundsAndPaintsNothing) {
    BuildLevel(15, 15);
    auto& lightning = Place<Powerup>(PieceKind::Lightning, kOffGrid);
    Step();
    MakeProjectile(kOffGrid + kAbove);
    Step();
    EXPECT_FALSE(lightning.IsActive());
    StepSeconds(0.7f);
    EXPECT_EQ(HumanCubes(), 0);
    EXPECT_EQ(AudioManager::SoundsStarted(), std::vector<std::string>{"Powerup"});
}

TEST_F(PowerupTest, ARollerPowerupSendsARollerAlongTheProjectilesPath) {
    BuildLevel(2, 2);
    Place<Powerup>(PieceKind::Roller, kOffGrid);
    Place<Powerup>(PieceKind::Bomb, kOffGrid + glm::vec3(0, 0, 8));
    Step();
    const glm::vec3 facing = glm::normalize(glm::vec3(1, 0, 2));
    Projectile& projectile =
        MakeProjectile(kOffGrid + kAbove + glm::vec3(0.2f, 0, 0.1f), turret, facing);
    Step();
    FatRoller* roller = engine.FindObjectOfType<FatRoller>();
    ASSERT_NE(roller, nullptr);
    const glm::vec3 at = roller->GetTransform().Position();
    EXPECT_NEAR(at.x, kOffGrid.x + 0.2f, 1e-3f);
    EXPECT_NEAR(at.z, kOffGrid.z + 0.1f, 0.2f) << "less one step of its flight";
    EXPECT_NEAR(at.y, 0.4f, 1e-4f) << "the roller template's own height";
    EXPECT_NEAR(glm::dot(roller->CurrentDirection(), facing), 1.0f, 1e-4f);
    EXPECT_EQ(roller->FiringTurret(), turret);
    EXPECT_TRUE(roller->IsExemptedFromPointCalculation());
    EXPECT_EQ(roller->Reference(), colour0);

    MoveTo(projectile, kOffGrid + glm::vec3(0, 0, 8) + kAbove);
    StepSeconds(0.2f);
    EXPECT_EQ(AudioManager::SoundsStarted(), (std::vector<std::string>{"Powerup", "Powerup"}));
}

}  // namespace
}  // namespace cf::test

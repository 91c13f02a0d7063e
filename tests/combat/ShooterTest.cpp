#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "PieceFixture.h"
#include "combat/AttackingZombie.h"
#include "combat/PlaneProjectile.h"
#include "combat/RocketController.h"
#include "combat/RocketLauncherController.h"
#include "combat/ShootablePowerCube.h"
#include "combat/ShootableTarget.h"
#include "content/templates/PieceTemplates.h"
#include "platform/engine/EngineSearch.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Animator.h"
#include "platform/ui/Text.h"

namespace cf::test {
namespace {

class ShooterTest : public PieceFixture {
protected:
    template <typename T>
    T& Place(PieceKind kind, glm::vec3 at, PieceOptions options = {}) {
        return *engine.Instantiate(MakePieceTemplate(kind, options), at).GetComponent<T>();
    }
    std::vector<RocketController*> Rockets() {
        return engine.FindObjectsOfType<RocketController>();
    }
    static bool Hidden(const GameObject& tube) {
        return glm::length(tube.GetTransform().LocalScale()) < 1e-6f;
    }
};

TEST_F(ShooterTest, ALauncherUsesItsTubesInTurnAndEachTubeReloadsVisibly) {
    BuildLevel(4, 4);
    auto& launcher = Place<RocketLauncherController>(PieceKind::RocketLauncher, kOffGrid,
                                                     PieceOptions{.rocketInterval = 3.0f});
    Step();
    std::vector<GameObject*> tubes;
    for (const auto& child : launcher.GetTransform().Children()) {
        if (child->Name() == "Tube") {
            tubes.push_back(child);
        }
    }
    ASSERT_EQ(tubes.size(), 2u);
    const glm::vec3 rest = tubes[0]->GetTransform().LocalScale();
    EXPECT_EQ(launcher.AllCubes().size(), 16u);

    std::vector<int> used;
    for (int shot = 0; shot < 4; ++shot) {
        const int before = launcher.RocketOn();
        while (launcher.RocketOn() == before) {
            Step();
        }
        used.push_back(Hidden(*tubes[0]) && !Hidden(*tubes[1]) ? 0 : 1);
        if (shot == 0) {
            StepSeconds(1.9f);
            EXPECT_TRUE(Hidden(*tubes[0])) << "invisible for 2 seconds";
            StepSeconds(0.7f);
            EXPECT_NEAR(glm::length(tubes[0]->GetTransform().LocalScale() - rest), 0.0f, 1e-4f);
        }
    }
    EXPECT_EQ(used, (std::vector<int>{0, 1, 0, 1}));
}

TEST_F(ShooterTest, ALauncherSkipsCapturedCubesAndStopsWhenNoneIsLeft) {
    BuildLevel(3, 1, {{1, 0}});
    auto& launcher = Place<RocketLauncherController>(PieceKind::RocketLauncher, kOffGrid);
    Step();
    EXPECT_EQ(launcher.AllCubes().size(), 2u) << "only cubes nobody owned at the start";
    CubeAt(0, 0)->ColorizeThis(false);
    CubeAt(2, 0)->ColorizeThis(false);
    launcher.Shoot();
    EXPECT_TRUE(launcher.AllCubes().empty());
    EXPECT_EQ(launcher.RocketOn(), 0);
    EXPECT_TRUE(Rockets().empty());
}

TEST_F(ShooterTest, ARocketArcsOntoItsCubeAndJumpsOwnedCubesInsteadOfRecolouringThem) {
    BuildLevel(5, 1, {{1, 0}});
    GameObject& object = engine.Instantiate(MakeRocketTemplate(), {2.0f, 1.0f, -6.0f});
    RocketController& rocket = *object.GetComponent<RocketController>();
    const Ref<GameObject> alive(&object);
    ParticleSystem* exhaust = object.GetComponentInChildren<ParticleSystem>();
    rocket.Launch({2.0f, 0.0f, 0.0f});
    StepSeconds(1.0f);
    EXPECT_GT(object.GetTransform().Position().y, 1.0f) << "slow start, still high";
    EXPECT_GT(glm::dot(object.GetTransform().Forward(), glm::vec3(0, 0, 1)), 0.0f);
    StepSeconds(1.04f);
    EXPECT_FALSE(alive);
    EXPECT_EQ(exhaust->GetGameObject().Parent(), nullptr) << "the exhaust is left to fade";
    EXPECT_TRUE(CubeAt(0, 0)->HasPendingColorize()) << "2 units away, captured 0.2 s later";
    EXPECT_FALSE(CubeAt(1, 0)->HasPendingColorize()) << "already the human's: it hops";
    StepSeconds(0.3f);
    EXPECT_EQ(HumanCubes(), 5);
}

TEST_F(ShooterTest, APlanePaintsOnlyWhereItDivesBelowTheGround) {
    BuildLevel(5, 5);
    engine.BeginBuild();
    GameObject& level = engine.CreateObject("Level");
    level.GetTransform().SetPosition({2.0f, 1.0f, -2.0f});
    level.AddComponent<PlaneProjectile>(PlaneSettings{5.0f});
    GameObject& diving = engine.CreateObject("Diving");
    diving.GetTransform().SetPosition({2.0f, 0.2f, 1.8f});
    diving.GetTransform().SetRotation(
        glm::quatLookAtLH(glm::normalize(glm::vec3(0, -1, 1)), glm::vec3(0, 1, 0)));
    diving.AddComponent<PlaneProjectile>(PlaneSettings{5.0f});
    engine.EndBuild();
    const Ref<GameObject> levelRef(&level);
    const Ref<GameObject> divingRef(&diving);
    StepSeconds(0.5f);
    EXPECT_TRUE(levelRef);
    EXPECT_FALSE(divingRef);
    EXPECT_EQ(HumanCubes(), 1);
    EXPECT_TRUE(Human(2, 2));
    StepSeconds(1.0f);
    EXPECT_EQ(HumanCubes(), 1) << "flying level over the arena paints nothing";
}

TEST_F(ShooterTest, ALaunchedPlaneHeadsForItsTurretInTheShootersColour) {
    BuildLevel(2, 2);
    GameObject& target = engine.CreateObject("TargetTurret");
    target.GetTransform().SetPosition({30.0f, 0.0f, 10.0f});
    engine.BeginBuild();
    TurretController& aim = target.AddComponent<TurretController>();
    engine.EndBuild();
    auto& plane = Place<PlaneProjectile>(PieceKind::Plane, {0.0f, 5.0f, 0.0f});
    plane.LaunchThis(aim, colour2);
    const glm::vec3 towards = glm::normalize(glm::vec3(30.0f, -5.0f, 10.0f));
    const float degrees =
        glm::degrees(std::acos(std::min(1.0f, glm::dot(plane.GetTransform().Forward(), towards))));
    EXPECT_LE(degrees, 7.1f) << "two turns of at most 5 degrees";
    EXPECT_EQ(plane.TargetTurret(), &aim);
    EXPECT_EQ(plane.GetGameObject().GetComponentInChildren<MeshRenderer>()->SharedMaterial(),
              colour2->BulletColor());
    EXPECT_EQ(plane.GetGameObject().GetComponentInChildren<TrailRenderer>()->SharedMaterial(),
              colour2->BulletColor());
}

TEST_F(ShooterTest, APowerCubeCountsDownItsHitsAlongTheGradientAndBreaks) {
    BuildLevel(2, 2);
    auto& cube = Place<ShootablePowerCube>(PieceKind::PowerCube, kOffGrid, PieceOptions{.hits = 3});
    Step();
    auto* label = cube.GetGameObject().FindChild("Label")->GetComponent<Text>();
    auto* body = cube.GetGameObject().FindChild("Body")->GetComponent<MeshRenderer>();
    auto red = [&] { return body->DrawColor().x; };
    EXPECT_EQ(label->text, "3");
    const float fresh = red();

    // A projectile flying into it is one hit; the projectile itself bounces off as off a wall.
    engine.Instantiate(plain, kOffGrid + glm::vec3(0, 0.6f, -2.0f))
        .GetComponent<Projectile>()
        ->FireThis({0, 0, 1}, nullptr, false);
    StepSeconds(0.3f);
    EXPECT_EQ(cube.TotalHealth(), 2);
    EXPECT_NE(cube.LastHitProjectile(), nullptr);
    EXPECT_EQ(label->text, "2");
    const float hurt = red();
    EXPECT_GT(hurt, fresh) << "towards the gradient's start";
    cube.OnHit();
    EXPECT_EQ(label->text, "1");
    EXPECT_GT(red(), hurt);
    StepSeconds(0.2f);
    const Ref<GameObject> gone(&cube.GetGameObject());
    ParticleSystem* burst = cube.GetGameObject().FindChild("Burst")->GetComponent<ParticleSystem>();
    cube.OnHit();
    EXPECT_EQ(label->text, "1") << "the last hit breaks it without a new number";
    EXPECT_EQ(burst->GetGameObject().Parent(), nullptr);
    EXPECT_TRUE(burst->IsPlaying());
    StepSeconds(0.2f);
    EXPECT_FALSE(gone);
    EXPECT_EQ(AudioManager::SoundsStarted(),
              (std::vector<std::string>{"BlockHit", "BlockHit", "BlockBreak"}));
}

TEST_F(ShooterTest, ABrokenPowerCubePaintsTheGroundRoundItAndAShotTargetStaysAsItWas) {
    BuildLevel(15, 15);
    const glm::vec3 cubeAt{4.0f, 0.0f, 4.0f};
    auto& cube = Place<ShootablePowerCube>(PieceKind::PowerCube, cubeAt, PieceOptions{.hits = 1});
    auto& target =
        Place<ShootableTarget>(PieceKind::Target, kOffGrid, PieceOptions{.maxHealth = 2});
    const Ref<GameObject> targetObject(&target.GetGameObject());
    const float health = target.CurrentHealth();
    Step();
    engine.Instantiate(plain, kOffGrid + glm::vec3(0, 0.6f, -2.0f))
        .GetComponent<Projectile>()
        ->FireThis({0, 0, 1}, nullptr, false);
    cube.OnHit();
    StepSeconds(0.7f);
    EXPECT_TRUE(targetObject);
    EXPECT_FLOAT_EQ(target.CurrentHealth(), health);
    for (GameplayCube* c : arena->AllCubes()) {
        const glm::vec3 p = c->GetTransform().Position();
        EXPECT_EQ(c->GameplayPlayerReference() == colour0,
                  glm::length(p - cubeAt) <= ShootablePowerCube::kBreakPaintSize)
            << p.x << "," << p.z;
    }
}

struct HealthCase {
    float set;
    float stored;
    std::string shown;
};

class TargetHealthTest : public ShooterTest, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(TargetHealthTest, HealthIsClampedAndShownRoundedDown) {
    BuildLevel(2, 2);
    auto& target =
        Place<ShootableTarget>(PieceKind::Target, kOffGrid, PieceOptions{.maxHealth = 10});
    target.SetCurrentHealth(GetParam().set);
    EXPECT_FLOAT_EQ(target.CurrentHealth(), GetParam().stored);
    EXPECT_EQ(target.GetGameObject().FindChild("Label")->GetComponent<Text>()->text,
              GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Values, TargetHealthTest,
                         ::testing::Values(HealthCase{-5.0f, 0.0f, "0"},
                                           HealthCase{12.7f, 10.0f, "10"},
                                           HealthCase{3.9f, 3.9f, "3"}));

TEST_F(ShooterTest, AReferenceChangeReachesListenersWithItsValues) {
    BuildLevel(2, 2);
    auto& target = Place<ShootableTarget>(PieceKind::Target, kOffGrid);
    target.InvokeReferenceChange(&target, colour2);
    ShootableTarget* seen = nullptr;
    PlayerReferencePtr seenReference;
    const Subscription listening =
        target.OnReferenceChanged.Subscribe([&](ShootableTarget* t, const PlayerReferencePtr& r) {
            seen = t;
            seenReference = r;
        });
    target.InvokeReferenceChange(&target, colour2);
    EXPECT_EQ(seen, &target);
    EXPECT_EQ(seenReference, colour2);
}

TEST_F(ShooterTest, AnAttackerPaintsWhereItLandsAndWhereItDies) {
    BuildLevel(9, 3);
    auto& attacker = Place<AttackingZombie>(PieceKind::LandingAttacker, {2.0f, 0.0f, 1.0f});
    StepSeconds(0.6f);
    EXPECT_EQ(HumanCubes(), 0);
    StepSeconds(0.6f);
    EXPECT_TRUE(Human(0, 1));
    EXPECT_TRUE(Human(4, 1));
    EXPECT_FALSE(Human(5, 1));
    const int landed = HumanCubes();

    attacker.GetTransform().SetPosition({7.0f, 0.0f, 1.0f});
    attacker.GetGameObject().GetComponent<Animator>()->SetTrigger("Kill");
    StepSeconds(1.0f);
    EXPECT_TRUE(Human(8, 1));
    EXPECT_TRUE(Human(5, 1));
    EXPECT_GT(HumanCubes(), landed);
}

}  // namespace
}  // namespace cf::test

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "combat/FatRoller.h"
#include "combat/GameplayReflectionHelper.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/SceneManager.h"
#include "support/TestLevel.h"

namespace cf::test {
namespace {

// Directions come out of normalising and rotating, so they are compared within 1e-5 and not bit
// for bit.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// One component is negated, which keeps the length. A positive X goes before Z even when Z is
// larger: (0.6, 0, 0.8) becomes (-0.6, 0, 0.8). A negative X gives way to Z: (-0.6, 0, 0.8)
// becomes (-0.6, 0, -0.8).
TEST(ProjectileBounce, NegatesOneComponentInTestOrder) {
    struct Case {
        glm::vec3 in;
        glm::vec3 out;
    };
    const float d = std::sqrt(0.5f);
    const Case cases[] = {
        {{-0.6f, 0.0f, 0.8f}, {-0.6f, 0.0f, -0.8f}},  // Z leads
        {{0.6f, 0.0f, 0.8f}, {-0.6f, 0.0f, 0.8f}},    // X is tested first
        {{1.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}},
        {{0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, -1.0f}},
        {{0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 1.0f}},
        {{-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},  // nothing else matches: X
        {{-d, 0.0f, -d}, {-d, 0.0f, d}},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        ExpectNear(Projectile::BounceDirection(c.in), c.out);
    }
}

TEST(ProjectileReflection, StaysWithin25DegreesOfForward) {
    const glm::vec3 forward(0.0f, 0.0f, 1.0f);
    struct Case {
        float reflectedDegrees;
        float expectedDegrees;
    };
    for (const Case c : {Case{40.0f, 25.0f}, Case{-40.0f, -25.0f}, Case{10.0f, 10.0f}}) {
        // Coming in along the mirror image of the wanted reflection about a wall facing -x.
        const glm::vec3 out = GameplayReflectionHelper::RotateAboutUp(forward, c.reflectedDegrees);
        // Mirroring X undoes the reflection about a wall facing -x, so the unclamped result is
        // exactly reflectedDegrees from forward: 40 is cut to 25, while 10 passes unchanged.
        const glm::vec3 in(-out.x, 0.0f, out.z);
        // The normal (-3, 2, 0) is neither of unit length nor level. The expected result comes out
        // only if its height is dropped and the rest is normalised.
        const glm::vec3 r =
            GameplayReflectionHelper::ReflectVector(in, glm::vec3(-3.0f, 2.0f, 0.0f), forward);
        ExpectNear(r, GameplayReflectionHelper::RotateAboutUp(forward, c.expectedDegrees));
    }
}

class ProjectileTest : public CombatTest {
protected:
    Template bouncy =
        MakeProjectileTemplate(ProjectileLook{.name = "Bouncy"}, ProjectileKind::Bouncy);
    Template roller =
        MakeProjectileTemplate(ProjectileLook{.name = "Roller"}, ProjectileKind::FatRoller);
};

// In the first case the shot leaves (4, 4) along +X over owned cubes, captures (6, 4), turns back,
// crosses its start and captures (2, 4), where it ends. The second case does the same along Z.
TEST_F(ProjectileTest, PlainShotTurnsAtTheFirstUnownedCubeAndEndsAtTheNext) {
    struct Case {
        glm::vec3 start;
        glm::vec3 direction;
        glm::ivec2 first;
        glm::ivec2 second;
    };
    // A 9 × 9 field owned by the human but for two cubes on each side of the start.
    const Case cases[] = {
        {{4.0f, 0.0f, 4.0f}, {1.0f, 0.0f, 0.0f}, {6, 4}, {2, 4}},
        {{4.0f, 0.0f, 4.0f}, {0.0f, 0.0f, 1.0f}, {4, 6}, {4, 2}},
    };
    for (const Case& c : cases) {
        ResetProcessState();
        engine.Scenes().LoadNow("Main", LoadSceneMode::Single);
        std::vector<glm::ivec2> owned;
        for (int x = 0; x < 9; ++x) {
            for (int z = 0; z < 9; ++z) {
                if (glm::ivec2(x, z) != c.first && glm::ivec2(x, z) != c.second) {
                    owned.push_back({x, z});
                }
            }
        }
        BuildArena(9, 9, owned);
        Step(3);  // the start area is captured through a zero-second wait
        // 81 cubes less the two left unowned.
        ASSERT_EQ(HumanCubes(), 79);
        Projectile& shot = MakeProjectile(plain, c.start);
        // The direction is passed three units long to show that FireThis keeps its heading and
        // drops its length.
        shot.FireThis(c.direction * 3.0f, nullptr, true);
        ExpectNear(shot.CurrentDirection(), c.direction);

        // The loop stops in the frame the cube changes hands, so the checks below see the shot
        // just after its turn. The limit of 60 makes a miss fail the assertion and not hang the
        // test.
        for (int i = 0;
             i < 60 && CubeAt(c.first.x, c.first.y)->GameplayPlayerReference() != colour0; ++i) {
            Step();
        }
        ASSERT_EQ(CubeAt(c.first.x, c.first.y)->GameplayPlayerReference(), colour0);
        ExpectNear(shot.CurrentDirection(), -c.direction);
        EXPECT_TRUE(shot.GetGameObject().ActiveSelf());
        // The capture used up the one bounce of a plain shot, so the next contact with an unowned
        // cube ends it.
        EXPECT_EQ(shot.NumBounceLeft(), 0);

        for (int i = 0; i < 60 && shot.GetGameObject().ActiveSelf(); ++i) {
            Step();
        }
        EXPECT_EQ(CubeAt(c.second.x, c.second.y)->GameplayPlayerReference(), colour0);
        EXPECT_FALSE(shot.GetGameObject().ActiveSelf());
        ASSERT_NE(shot.SplatObject(), nullptr);
        EXPECT_TRUE(shot.SplatObject()->ActiveSelf());
        ParticleSystem* splat = shot.SplatObject()->GetComponent<ParticleSystem>();
        EXPECT_EQ(splat->startColor, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
        EXPECT_TRUE(splat->IsPlaying());
    }
}

TEST_F(ProjectileTest, PaintContactsBeforeTheEndFollowTheBounceCount) {
    struct Case {
        const char* name;
        bool isBouncy;
        int endsAtContact;
    };
    for (const Case c : {Case{"plain", false, 2}, Case{"bouncy", true, 6}}) {
        SCOPED_TRACE(c.name);
        ResetProcessState();
        engine.Scenes().LoadNow("Main", LoadSceneMode::Single);
        BuildArena(30, 30);
        Step();
        Projectile& shot = MakeProjectile(c.isBouncy ? bouncy : plain, {15.0f, 0.0f, 15.0f});
        shot.FireThis(glm::vec3(0.6f, 0.0f, 0.8f), nullptr, true);
        int contacts = 0;
        int owned = HumanCubes();
        // A contact is counted for a frame in which the number of owned cubes changes, however
        // many cubes that frame captures. The limit of 200 frames is below the lifetime, which the
        // tests further down show to exceed 240, so a shot that is inactive here was ended by its
        // contacts.
        for (int i = 0; i < 200 && shot.GetGameObject().ActiveSelf(); ++i) {
            Step();
            if (HumanCubes() != owned) {
                ++contacts;
                owned = HumanCubes();
            }
        }
        EXPECT_EQ(contacts, c.endsAtContact);
        EXPECT_FALSE(shot.GetGameObject().ActiveSelf());
    }
}

TEST_F(ProjectileTest, PaintsNothingOnceSomeoneHasWonAndEndsByLifetime) {
    BuildArena(10, 3);
    Step();
    arena->SetHasSomeoneWon(true);
    // The count is shared by the whole process, so it is compared with its value before the shot
    // and not with a fixed number.
    const int live = Projectile::ProjectileCount();
    Projectile& shot = MakeProjectile(plain, {0.0f, 0.0f, 1.0f});
    shot.FireThis(glm::vec3(1.0f, 0.0f, 0.0f), nullptr, true);
    EXPECT_EQ(Projectile::ProjectileCount(), live + 1);
    Step(50);
    EXPECT_EQ(HumanCubes(), 0);
    ExpectNear(shot.CurrentDirection(), {1.0f, 0.0f, 0.0f});
    // This makes 240 frames in all, with the shot still alive; 20 more must end it. Leaving the
    // flight must also take it off the live count.
    Step(190);
    EXPECT_TRUE(shot.GetGameObject().ActiveSelf());
    Step(20);
    EXPECT_FALSE(shot.GetGameObject().ActiveSelf());
    EXPECT_EQ(Projectile::ProjectileCount(), live);
}

TEST_F(ProjectileTest, ZeroDirectionStandsStillUntilItsLifetimeEnds) {
    BuildArena(1, 1, {{0, 0}});
    Step();
    Projectile& shot = MakeProjectile(plain, {0.0f, 0.0f, 0.0f});
    // A length of 0.000001 counts as no direction at all. Dividing by the length would give (0, 0,
    // 1) and send the shot off.
    shot.FireThis(glm::vec3(0.0f, 0.0f, 0.000001f), nullptr, true);
    EXPECT_EQ(shot.CurrentDirection(), glm::vec3(0.0f));
    Step(240);
    EXPECT_EQ(shot.GetTransform().Position(), glm::vec3(0.0f));
    EXPECT_TRUE(shot.GetGameObject().ActiveSelf());
    Step(20);
    EXPECT_FALSE(shot.GetGameObject().ActiveSelf());
}

TEST_F(ProjectileTest, OnlyWallLayerContactsReflect) {
    struct Case {
        int layer;
        glm::vec3 expected;
    };
    for (const Case c :
         {Case{Projectile::kWallLayer, {-1.0f, 0.0f, 0.0f}}, Case{0, {1.0f, 0.0f, 0.0f}}}) {
        ResetProcessState();
        engine.Scenes().LoadNow("Main", LoadSceneMode::Single);
        BuildArena(1, 1, {{0, 0}});
        GameObject& wall = engine.CreateObject("Wall");
        wall.SetLayer(c.layer);
        // The wall's near face is at x = 29.5, so the shot has 2.5 units to travel from 27. Both
        // are far from the single cube at the origin, so no paint contact can change the
        // direction.
        wall.GetTransform().SetPosition({30.0f, 0.0f, 30.0f});
        auto& box = wall.AddComponent<BoxCollider>();
        box.size = glm::vec3(1.0f, 4.0f, 10.0f);
        box.isStatic = true;
        Step();
        Projectile& shot = MakeProjectile(plain, {27.0f, 0.0f, 30.0f});
        shot.FireThis(glm::vec3(1.0f, 0.0f, 0.0f), nullptr, true);
        Step(20);
        ExpectNear(shot.CurrentDirection(), c.expected);
        // Turning at a wall costs no bounce; the budget is kept for contacts with unowned cubes.
        EXPECT_EQ(shot.NumBounceLeft(), 1);
    }
}

TEST_F(ProjectileTest, HitLeavesTheStreakBehindAndCarriesOnWithTheOther) {
    BuildArena(1, 1, {{0, 0}});
    Step();
    Projectile& shot = MakeProjectile(plain, {5.0f, 0.0f, 5.0f});
    TrailRenderer* first = shot.Trail();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Follows(), &shot.GetGameObject());
    shot.FireThis(glm::vec3(1.0f, 0.0f, 0.0f), nullptr, true);
    Step(10);
    EXPECT_GE(first->PointCount(), 2u);
    const glm::vec3 hitAt = shot.GetTransform().Position();
    shot.OnHit();
    EXPECT_EQ(first->Follows(), nullptr);
    EXPECT_TRUE(first->GetGameObject().ActiveInHierarchy()) << "it fades where it was drawn";
    EXPECT_EQ(first->GetTransform().Position(), hitAt);
    TrailRenderer* second = shot.Trail();
    ASSERT_NE(second, first);
    EXPECT_EQ(second->Follows(), &shot.GetGameObject());
    EXPECT_FALSE(second->GetGameObject().ActiveSelf()) << "pooled with its shot";
    shot.GetGameObject().SetActive(true);
    EXPECT_TRUE(second->GetGameObject().ActiveSelf());
    Step(10);
    EXPECT_GE(second->PointCount(), 2u);
    shot.OnHit();
    EXPECT_EQ(shot.Trail(), first);
    EXPECT_EQ(first->Follows(), &shot.GetGameObject());
    EXPECT_EQ(first->GetGameObject().Parent(), nullptr) << "no trail ever moves in the tree";
}

TEST_F(ProjectileTest, FatRollerRollsItsWholeLifetimeThenIsDestroyed) {
    BuildArena(60, 5);
    Step();
    Projectile& shot = MakeProjectile(roller, {1.0f, 0.0f, 2.0f});
    const Ref<GameObject> object(&shot.GetGameObject());
    shot.FireThis(glm::vec3(1.0f, 0.0f, 0.0f), nullptr, true);
    Step(100);
    ASSERT_TRUE(object);
    EXPECT_TRUE(object->ActiveSelf());
    ExpectNear(shot.CurrentDirection(), {1.0f, 0.0f, 0.0f});
    // 8 units a second for two seconds, painting a band 1.75 to either side of its path.
    for (const int z : {1, 2, 3}) {
        EXPECT_EQ(CubeAt(16, z)->GameplayPlayerReference(), colour0) << z;
    }
    for (const int z : {0, 4}) {
        EXPECT_EQ(CubeAt(16, z)->GameplayPlayerReference(), nullptr) << z;
    }
    const Ref<GameObject> splat(shot.SplatObject());
    const Ref<TrailRenderer> streak(shot.Trail());
    Step(160);
    EXPECT_FALSE(object);
    // Its splat plays out and its streak fades before they go.
    ASSERT_TRUE(splat);
    EXPECT_TRUE(splat->ActiveSelf());
    ASSERT_TRUE(streak);
    EXPECT_EQ(streak->Follows(), nullptr);
    Step(200);
    EXPECT_FALSE(splat);
    EXPECT_FALSE(streak);
}

}  // namespace
}  // namespace cf::test

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace cf {
namespace {

/// Records every contact and trigger entry its object receives.
class Reports : public Component {
public:
    struct Contact {
        GameObject* other = nullptr;
        Collider* otherCollider = nullptr;
        glm::vec3 normal{0.0f};
    };
    std::vector<Contact> contacts;
    std::vector<Collider*> triggers;

protected:
    void OnContact(const Collision& c) override {
        // Keeps the normal of the first contact point. at(0) throws if a collision arrives without
        // points, so an empty one can't pass unnoticed.
        contacts.push_back({c.other, c.otherCollider, c.contacts.at(0).normal});
    }
    void OnTriggerEnter(Collider& other) override { triggers.push_back(&other); }
};

// Provides a loaded scene and helpers that create one collider per object. Objects stay where they
// are put unless a test moves them.
class PhysicsWorldTest : public ::testing::Test {
protected:
    PhysicsWorldTest() {
        engine.Scenes().Register("Main", nullptr);
        engine.Scenes().LoadNow("Main", LoadSceneMode::Single);
    }

    GameObject& Box(const std::string& name, glm::vec3 position, int layer,
                    glm::vec3 size = glm::vec3(1.0f), bool trigger = false) {
        GameObject& o = engine.CreateObject(name);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(position);
        auto& box = o.AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return o;
    }

    GameObject& Ball(const std::string& name, glm::vec3 position, float radius = 0.5f) {
        GameObject& o = engine.CreateObject(name);
        o.GetTransform().SetPosition(position);
        o.AddComponent<SphereCollider>().radius = radius;
        return o;
    }

    // Advances by exactly one fixed time step, so that touches are looked for once per call.
    void PhysicsStep() { engine.Step(Time::kFixedDeltaTime); }

    Engine engine;
};

TEST_F(PhysicsWorldTest, RaycastFindsTheNearestHitOnTheAskedLayerOnly) {
    GameObject& far = Box("far", {0, 0, 10}, 3);
    GameObject& nearGround = Box("near", {0, 0, 5}, 3);
    GameObject& peg = Box("peg", {0, 0, 2}, 6);
    GameObject& ball = Ball("ball", {0, 0, 20});
    ball.SetLayer(3);
    const Ray ray{{0, 0, 0}, {0, 0, 2}};  // not unit: casts normalise it

    const auto ground = Physics().Raycast(ray, PhysicsWorld::kUnlimited, 3);
    ASSERT_TRUE(ground.has_value());
    EXPECT_EQ(ground->object, &nearGround);
    // The near box is centred at z = 5 with half a unit to its face, so 4.5. The distance is in
    // world units although the direction has length 2.
    EXPECT_NEAR(ground->distance, 4.5f, 1e-4f);
    EXPECT_NEAR(ground->point.z, 4.5f, 1e-4f);
    EXPECT_NEAR(ground->normal.z, -1.0f, 1e-4f);

    const auto pegHit = Physics().Raycast(ray, PhysicsWorld::kUnlimited, 6);
    ASSERT_TRUE(pegHit.has_value());
    EXPECT_EQ(pegHit->object, &peg);
    EXPECT_FALSE(Physics().Raycast(ray, PhysicsWorld::kUnlimited, 9).has_value());
    // The limit of 4.0 ends before the nearest face at 4.5.
    EXPECT_FALSE(Physics().Raycast(ray, 4.0f, 3).has_value()) << "too short to reach";

    const std::vector<RaycastHit> all = Physics().RaycastAll(ray, PhysicsWorld::kUnlimited, 3);
    ASSERT_EQ(all.size(), 3u);
    // Hits come sorted by distance, 4.5, 9.5 and 19.5, and not by creation, as 'far' was made
    // first. The peg is on another layer and is left out.
    EXPECT_EQ(all[0].object, &nearGround);
    EXPECT_EQ(all[1].object, &far);
    EXPECT_EQ(all[2].object, &ball);
    EXPECT_NEAR(all[2].distance, 19.5f, 1e-4f);
}

TEST_F(PhysicsWorldTest, RaycastSeesRotatedScaledAndMovedBoxes) {
    GameObject& wall = Box("wall", {0, 0, 0}, 9, {1, 1, 1});
    wall.GetTransform().SetLocalScale({4, 1, 1});
    wall.GetTransform().SetEulerAngles({0, 90, 0});  // now 4 long along z, 1 wide along x
    // At z = 1.5 the ray would miss the wall if its turn were ignored, since it would then reach
    // just 0.5 along z. Turned, it reaches 2 and its face is at x = -0.5, which is 4.5 from the
    // start.
    const Ray along{{-5, 0, 1.5f}, {1, 0, 0}};
    const auto hit = Physics().Raycast(along, PhysicsWorld::kUnlimited, 9);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);

    wall.GetTransform().SetPosition({0, 0, 10});  // moved by code, no step since
    EXPECT_FALSE(Physics().Raycast(along, PhysicsWorld::kUnlimited, 9).has_value());
}

TEST_F(PhysicsWorldTest, RaycastWithZeroDirectionLogsOnceAndHitsNothing) {
    // The cube lies where a ray along z would hit it, so the empty results come from the zero
    // direction.
    Box("cube", {0, 0, 0}, 3);
    LogCapture capture;
    EXPECT_FALSE(Physics().Raycast(Ray{{0, 0, -5}, {0, 0, 0}}, 100.0f, 3).has_value());
    EXPECT_TRUE(Physics().RaycastAll(Ray{{0, 0, -5}, {0, 0, 0}}, 100.0f, 3).empty());
    EXPECT_EQ(capture.Count("zero or invalid direction"), 1);
}

TEST_F(PhysicsWorldTest, TriggerEntryIsReportedOncePerEntryToBothSides) {
    GameObject& zone = Box("zone", {0, 0, 0}, 0, glm::vec3(2.0f), true);
    auto& zoneReports = zone.AddComponent<Reports>();
    GameObject& shot = Ball("shot", {5, 0, 0}, 0.25f);
    auto& shotReports = shot.AddComponent<Reports>();
    PhysicsStep();
    EXPECT_TRUE(zoneReports.triggers.empty());

    // The zone reaches from -1 to 1 on x, so the shot's centre is now inside.
    shot.GetTransform().SetPosition({0.5f, 0, 0});
    PhysicsStep();
    ASSERT_EQ(zoneReports.triggers.size(), 1u);
    EXPECT_EQ(zoneReports.triggers[0], shot.GetComponent<Collider>());
    ASSERT_EQ(shotReports.triggers.size(), 1u);
    EXPECT_EQ(shotReports.triggers[0], zone.GetComponent<Collider>());
    EXPECT_TRUE(zoneReports.contacts.empty()) << "a trigger pair makes no contact";

    for (float x : {0.3f, 0.0f, -0.4f}) {  // moving about inside
        shot.GetTransform().SetPosition({x, 0, 0});
        PhysicsStep();
    }
    EXPECT_EQ(zoneReports.triggers.size(), 1u);

    shot.GetTransform().SetPosition({5, 0, 0});
    // This step lets the world see the pair apart. Without it the shot would be inside at both
    // steps and no new entry would be reported.
    PhysicsStep();
    shot.GetTransform().SetPosition({0, 0, 0});
    PhysicsStep();
    EXPECT_EQ(zoneReports.triggers.size(), 2u) << "leaving and coming back is a new entry";
    EXPECT_EQ(shotReports.triggers.size(), 2u);

    shot.SetActive(false);
    // The same holds here: the inactive shot is missing for one step, which ends the touch.
    PhysicsStep();
    shot.SetActive(true);
    PhysicsStep();
    EXPECT_EQ(zoneReports.triggers.size(), 3u) << "re-enabled inside counts as an entry";
}

TEST_F(PhysicsWorldTest, SolidContactIsReportedToBothSidesWithOpposedNormals) {
    GameObject& wall = Box("wall", {5, 0, 0}, 9, {1, 4, 40});
    auto& wallReports = wall.AddComponent<Reports>();
    GameObject& shot = Ball("shot", {0, 0, 0}, 0.5f);
    auto& shotReports = shot.AddComponent<Reports>();

    // The wall's face is at x = 4.5 and the ball reaches 4.7, an overlap of 0.2. The z of 3 is far
    // from the wall's centre but still within its length.
    shot.GetTransform().SetPosition({4.2f, 0, 3});
    PhysicsStep();
    ASSERT_EQ(shotReports.contacts.size(), 1u);
    EXPECT_EQ(shotReports.contacts[0].other, &wall);
    EXPECT_EQ(shotReports.contacts[0].otherCollider, wall.GetComponent<Collider>());
    EXPECT_NEAR(shotReports.contacts[0].normal.x, -1.0f, 1e-4f) << "away from the wall";
    ASSERT_EQ(wallReports.contacts.size(), 1u);
    EXPECT_EQ(wallReports.contacts[0].other, &shot);
    EXPECT_NEAR(wallReports.contacts[0].normal.x, 1.0f, 1e-4f);

    shot.GetTransform().SetPosition({4.3f, 0, 3});
    PhysicsStep();
    EXPECT_EQ(shotReports.contacts.size(), 1u) << "only the start of a contact is reported";
}

TEST_F(PhysicsWorldTest, BoxesTouchAlongTheAxisOfLeastOverlap) {
    GameObject& floor = Box("floor", {0, -0.5f, 0}, 3, {20, 1, 20});
    GameObject& crate = Box("crate", {8, 5, 0}, 0);
    auto& crateReports = crate.AddComponent<Reports>();
    crate.GetTransform().SetEulerAngles({0, 30, 0});
    // The crate's bottom is at 0.4 - 0.5 = -0.1 and the floor's top at 0, so they overlap by 0.1
    // in height but by more than two units sideways. The smaller overlap decides, and the normal
    // points up.
    crate.GetTransform().SetPosition({8, 0.4f, 0});
    PhysicsStep();
    ASSERT_EQ(crateReports.contacts.size(), 1u);
    EXPECT_EQ(crateReports.contacts[0].other, &floor);
    EXPECT_NEAR(crateReports.contacts[0].normal.y, 1.0f, 1e-4f);
}

TEST_F(PhysicsWorldTest, LayerMatrixAndSameObjectPairsAreSkipped) {
    Physics().SetLayersCollide(9, 10, false);
    GameObject& wall = Box("wall", {0, 0, 0}, 9);
    auto& wallReports = wall.AddComponent<Reports>();
    wall.AddComponent<SphereCollider>();  // a second volume on the same object
    GameObject& ghost = Box("ghost", {0.5f, 0, 0}, 10);
    PhysicsStep();
    // Two pairs are ruled out at once: wall and ghost by their layers, and the wall's box and
    // sphere because they share an object. Both pairs overlap, so either would show up here.
    EXPECT_TRUE(wallReports.contacts.empty());

    // Layer 0 may touch layer 9. The ghost's near face at x = -0.1 lies within both the box and
    // the sphere of the wall.
    ghost.SetLayer(0);
    ghost.GetTransform().SetPosition({0.4f, 0, 0});
    PhysicsStep();
    EXPECT_EQ(wallReports.contacts.size(), 2u) << "one contact per volume of the wall";
}

TEST_F(PhysicsWorldTest, ChildMovedThroughItsParentIsSeenWhenFlaggedMoving) {
    GameObject& zone = Box("zone", {0, 0, 0}, 0, glm::vec3(1.0f), true);
    auto& zoneReports = zone.AddComponent<Reports>();
    GameObject& carrier = engine.CreateObject("carrier");
    carrier.GetTransform().SetPosition({10, 0, 0});
    GameObject& pod = engine.CreateObject("pod", &carrier);
    // The pod's own local position never changes, since the carrier is what moves. The flag has
    // the world look at the pod's place anyway.
    pod.AddComponent<SphereCollider>().moving = true;
    PhysicsStep();
    carrier.GetTransform().SetPosition({0, 0, 0});
    PhysicsStep();
    EXPECT_EQ(zoneReports.triggers.size(), 1u);
}

/// Destroys whatever touches it, as a projectile's end does.
class DestroyOnContact : public Component {
protected:
    void OnContact(const Collision& c) override { Destroy(c.other); }
    void OnTriggerEnter(Collider& other) override { other.GetGameObject().SetActive(false); }
};

TEST_F(PhysicsWorldTest, HandlersMayDestroyOrDisableTheOtherSide) {
    // The hazard ends at x = -0.2 and the zone starts at 0.2, so they don't touch each other, but
    // the ball from -0.5 to 0.5 touches both. One step thus has one handler destroying the ball
    // and another disabling it.
    GameObject& hazard = Box("hazard", {-1, 0, 0}, 0, glm::vec3(1.6f));
    hazard.AddComponent<DestroyOnContact>();
    GameObject& zone = Box("zone", {1, 0, 0}, 0, glm::vec3(1.6f), true);
    zone.AddComponent<DestroyOnContact>();
    GameObject& ball = Ball("ball", {0, 0, 0});
    ball.AddComponent<Reports>();
    PhysicsStep();
    // Completes the destruction without another physics step of normal length.
    engine.Step(0.0f);
    EXPECT_EQ(engine.FindObject("ball"), nullptr);
    // The colliders of the hazard and the zone remain; the ball's has been removed with it.
    EXPECT_EQ(Physics().ColliderCount(), 2u);
}

TEST_F(PhysicsWorldTest, ManyStaticCubesDoNotHideAMoverAmongThem) {
    for (int x = 0; x < 100; ++x) {
        for (int z = 0; z < 100; ++z) {
            GameObject& cube = Box("cube", {x, 0, z}, 3, glm::vec3(0.9f));
            // The row at x = 0 stays non-static, so that the world holds both kinds.
            cube.GetComponent<Collider>()->isStatic = x != 0;
        }
    }
    GameObject& shot = Ball("shot", {50.5f, 5, 50.5f}, 0.05f);
    auto& reports = shot.AddComponent<Reports>();
    PhysicsStep();
    EXPECT_TRUE(reports.contacts.empty());
    // The cubes end 0.05 short of the shot on both axes, so the nearest edge is about 0.07 away,
    // more than the radius of 0.05.
    shot.GetTransform().SetPosition({50.5f, 0.3f, 50.5f});  // between four cubes, touching none
    PhysicsStep();
    EXPECT_TRUE(reports.contacts.empty());
    // The cube's top is at 0.45 and the shot's lowest point at 0.43, so it touches this one cube.
    shot.GetTransform().SetPosition({50, 0.48f, 50});
    PhysicsStep();
    ASSERT_EQ(reports.contacts.size(), 1u);
    EXPECT_EQ(reports.contacts[0].other->GetTransform().Position(), glm::vec3(50, 0, 50));

    const auto hit = Physics().Raycast(Ray{{20, 10, 30}, {0, -1, 0}}, PhysicsWorld::kUnlimited, 3);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->GetTransform().Position(), glm::vec3(20, 0, 30));

    // A static cube moved onto a resting shot is seen once it says so.
    GameObject& resting = Ball("resting", {-10, 0, -10}, 0.2f);
    auto& restingReports = resting.AddComponent<Reports>();
    PhysicsStep();
    GameObject& cube = *hit->object;
    // The new place is outside the grid, so the resting ball can be touched by this cube alone.
    cube.GetTransform().SetPosition({-10, 0, -10});
    PhysicsStep();
    EXPECT_TRUE(restingReports.contacts.empty()) << "static: not looked at";
    // A static collider is not checked for movement, so code that moves one has to call this
    // before the next step.
    cube.GetComponent<Collider>()->MarkMoved();
    PhysicsStep();
    ASSERT_EQ(restingReports.contacts.size(), 1u);
    EXPECT_EQ(restingReports.contacts[0].other, &cube);
}

TEST_F(PhysicsWorldTest, AStaticWallTouchedByACrowdReportsEachNewTouch) {
    GameObject& wall = Box("wall", {0, 0, 0}, 9, {40, 2, 1}, true);
    wall.GetComponent<Collider>()->isStatic = true;
    auto& wallReports = wall.AddComponent<Reports>();
    std::vector<GameObject*> shots;
    for (int i = 0; i < 20; ++i) {  // more than a collider keeps room for
        // The shots stand 2 apart from x = -19 to 19 with a radius of 0.3: none touches its
        // neighbour and all fit the wall's 40 units. At z = 5 they are clear of the wall.
        shots.push_back(&Ball("shot", {-19.0f + 2.0f * static_cast<float>(i), 0, 5}, 0.3f));
    }
    // Puts the shots at one depth, keeps their x and y, and runs a step, so each call is one
    // observation by the world.
    auto moveShots = [&](float z) {
        for (GameObject* shot : shots) {
            const glm::vec3 p = shot->GetTransform().Position();
            shot->GetTransform().SetPosition({p.x, p.y, z});
        }
        PhysicsStep();
    };
    PhysicsStep();
    moveShots(0.0f);
    EXPECT_EQ(wallReports.triggers.size(), 20u);
    // The wall is 0.5 deep on either side of z = 0, so at 0.1 the shots are still inside.
    moveShots(0.1f);
    EXPECT_EQ(wallReports.triggers.size(), 20u) << "still touching: no new entry";

    moveShots(5.0f);
    moveShots(0.0f);
    EXPECT_EQ(wallReports.triggers.size(), 40u) << "each left and came back";

    wall.SetActive(false);
    // With the wall inactive for a step, all 20 touches end and are counted again on its return:
    // 40 + 20 = 60.
    PhysicsStep();
    wall.SetActive(true);
    PhysicsStep();
    EXPECT_EQ(wallReports.triggers.size(), 60u) << "the wall came back among them";

    wall.GetTransform().SetPosition({0, 0, 10});
    // Needed on both moves, as the wall is static. The step between them ends the touches at z =
    // 10, where the wall is far from the shots.
    wall.GetComponent<Collider>()->MarkMoved();
    PhysicsStep();
    wall.GetTransform().SetPosition({0, 0, 0});
    wall.GetComponent<Collider>()->MarkMoved();
    PhysicsStep();
    EXPECT_EQ(wallReports.triggers.size(), 80u) << "the wall moved away and back";

    Destroy(shots.back());
    engine.Step(0.0f);
    wall.SetActive(false);
    // Switched off and on with no step between, yet the touches begin anew. With one shot
    // destroyed this adds 19 to the 80.
    wall.SetActive(true);
    PhysicsStep();
    EXPECT_EQ(wallReports.triggers.size(), 99u);
    // The wall and the 19 shots that are left.
    EXPECT_EQ(Physics().ColliderCount(), 20u);
}

TEST_F(PhysicsWorldTest, ProbesMeetWallsTriggersAndMoversButNeverEachOther) {
    GameObject& wall = Box("wall", {0, 0, 0}, 9, {40, 2, 1});
    wall.GetComponent<Collider>()->isStatic = true;
    auto& wallReports = wall.AddComponent<Reports>();
    GameObject& powerup = Box("powerup", {10, 0, 5}, 2, glm::vec3(1.0f), true);
    powerup.GetComponent<Collider>()->isStatic = true;
    auto& powerupReports = powerup.AddComponent<Reports>();
    GameObject& roller = Box("roller", {-10, 0, 5}, 3);
    auto& rollerReports = roller.AddComponent<Reports>();
    std::vector<GameObject*> shots;
    std::vector<Reports*> shotReports;
    // Two crowds in one place: they overlap each other but only meet the rest.
    for (const float x : {10.0f, 10.1f, -10.0f, -9.9f}) {
        GameObject& shot = engine.CreateObject("shot");
        shot.GetTransform().SetPosition({x, 0, 20});
        auto& sphere = shot.AddComponent<SphereCollider>();
        sphere.radius = 0.3f;
        sphere.probe = true;
        shotReports.push_back(&shot.AddComponent<Reports>());
        shots.push_back(&shot);
    }
    auto moveShots = [&](float z) {
        for (GameObject* shot : shots) {
            const glm::vec3 p = shot->GetTransform().Position();
            shot->GetTransform().SetPosition({p.x, p.y, z});
        }
        PhysicsStep();
    };
    PhysicsStep();
    for (const Reports* r : shotReports) {
        EXPECT_TRUE(r->contacts.empty() && r->triggers.empty()) << "overlapping probes met";
    }
    moveShots(5.0f);
    EXPECT_EQ(powerupReports.triggers.size(), 2u);
    EXPECT_EQ(rollerReports.contacts.size(), 2u);
    moveShots(5.1f);
    EXPECT_EQ(powerupReports.triggers.size(), 2u) << "still inside: no new entry";
    EXPECT_EQ(rollerReports.contacts.size(), 2u);
    // A mover coming onto resting probes is met again: a probe looks at every step.
    moveShots(8.0f);
    roller.GetTransform().SetPosition({-10, 0, 8});
    PhysicsStep();
    EXPECT_EQ(rollerReports.contacts.size(), 4u);
    moveShots(0.0f);
    EXPECT_EQ(wallReports.contacts.size(), 4u);
    ASSERT_EQ(shotReports[2]->contacts.size(), 3u);
    EXPECT_EQ(shotReports[2]->contacts.back().other->Name(), "wall");

    Destroy(shots.front());
    shots.erase(shots.begin());
    engine.Step(0.0f);
    moveShots(5.0f);
    EXPECT_EQ(powerupReports.triggers.size(), 3u);
    EXPECT_EQ(Physics().ColliderCount(), 6u);
}

// Unloading a level of touching pegs once searched every pair for each peg leaving.
TEST_F(PhysicsWorldTest, StaticNeighboursLeaveAndMoveWithTheirPairsInStep) {
    constexpr int kSide = 100;
    std::vector<GameObject*> pegs;
    for (int x = 0; x < kSide; ++x) {
        for (int z = 0; z < kSide; ++z) {
            GameObject& peg = Box("peg", {x, 0, z}, 6, glm::vec3(1.0f));
            peg.GetComponent<Collider>()->isStatic = true;
            pegs.push_back(&peg);
        }
    }
    auto& corner = pegs[0]->AddComponent<Reports>();
    PhysicsStep();
    ASSERT_EQ(corner.contacts.size(), 3u) << "its three touching neighbours";

    // Moved off and back, the corner leaves its pairs and meets its neighbours again.
    pegs[0]->GetTransform().SetPosition({-5, 0, -5});
    pegs[0]->GetComponent<Collider>()->MarkMoved();
    PhysicsStep();
    pegs[0]->GetTransform().SetPosition({0, 0, 0});
    pegs[0]->GetComponent<Collider>()->MarkMoved();
    PhysicsStep();
    EXPECT_EQ(corner.contacts.size(), 6u);

    // A neighbour leaving ends its pair: back, it is a new touch.
    pegs[1]->SetActive(false);
    PhysicsStep();
    pegs[1]->SetActive(true);
    PhysicsStep();
    EXPECT_EQ(corner.contacts.size(), 7u);

    engine.Scenes().LoadNow("Main", LoadSceneMode::Single);
    EXPECT_EQ(Physics().ColliderCount(), 0u);
}

}  // namespace
}  // namespace cf

/*
 * Puts small components into a scene with one pitched camera, runs a frame and checks the
 * transforms they write: a sign turned by the camera, a background scaled to the view, an object
 * that follows another. The expected values are worked out from the positions and settings used
 * here. The components act during the frame, so everything they read has to be in place before
 * Step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "WorldMapFixture.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "worldmap/CameraLookAt.h"
#include "worldmap/ResizeToViewFrustum.h"
#include "worldmap/TrackObject.h"

namespace cf::test {
namespace {

class CameraHelpersTest : public ::testing::Test, public WorldMapLevel {
protected:
    // At 10 up, 10 back and pitched 45 degrees, the camera looks at the origin. Its forward has no
    // sideways part, so it differs from the line between the camera and a sign at x = 4, and the
    // clamped case cannot pass by accident.
    CameraHelpersTest() {
        GameObject& object = engine.CreateObject("Main Camera");
        object.GetTransform().SetPosition({0.0f, 10.0f, -10.0f});
        object.GetTransform().SetEulerAngles({45.0f, 0.0f, 0.0f});
        camera = &object.AddComponent<Camera>();
    }

    static void ExpectVec(glm::vec3 actual, glm::vec3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    }

    Camera* camera = nullptr;
};

TEST_F(CameraHelpersTest, LookAtTurnsTowardsOrAwayFromTheCamera) {
    struct Case {
        const char* name;
        CameraLookAtSettings settings;
        glm::vec3 forward;
    };
    // From the sign at (4, 0, 0) to the camera at (0, 10, -10). Dropping y leaves (-4, 0, -10),
    // and the flip negates that to (4, 0, 10).
    const glm::vec3 towards = glm::normalize(glm::vec3{-4.0f, 10.0f, -10.0f});
    const std::vector<Case> cases = {
        // Flat and flipped: faces away from the camera about the vertical axis only.
        {"defaults", {}, glm::normalize(glm::vec3{4.0f, 0.0f, 10.0f})},
        {"no flip", {.flipY = false}, glm::normalize(glm::vec3{-4.0f, 0.0f, -10.0f})},
        {"free", {.constrainY = false, .flipY = false}, towards},
        {"clamped", {.hardCameraClamp = true}, camera->GetTransform().Forward()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& object = engine.CreateObject("Sign");
        object.GetTransform().SetPosition({4.0f, 0.0f, 0.0f});
        object.AddComponent<CameraLookAt>(c.settings);
        Step();
        ExpectVec(object.GetTransform().Forward(), c.forward);
        engine.Destroy(&object);
    }
}

TEST_F(CameraHelpersTest, ResizeFillsTheViewAtTheBackgroundsDistance) {
    camera->fieldOfView = 90.0f;
    GameObject& background = engine.CreateObject("Background");
    background.GetTransform().SetPosition(camera->GetTransform().Position() +
                                          camera->GetTransform().Forward() * 5.0f);
    // At 90 degrees the visible height is twice the distance: 2 * 5 * tan(45 degrees) = 10. The
    // factor 0.017453292 turns degrees into radians.
    const float height = 2.0f * 5.0f * std::tan(90.0f * 0.017453292f / 2.0f);
    const float width = height * camera->Aspect();
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        GameObject& object = engine.CreateObject("Resizer");
        // The resizer shares the camera's position, so the background is 5 units from both.
        object.GetTransform().SetPosition(camera->GetTransform().Position());
        object.AddComponent<ResizeToViewFrustum>(ResizeToViewFrustumSettings{
            .cam = camera, .backgroundObjectScaleable = &background, .maintainAspectRatio = keep});
        Step();
        // Keeping the aspect ratio puts the width on both axes.
        ExpectVec(background.GetTransform().LocalScale(), {width, keep ? width : height, 1.0f});
        engine.Destroy(&object);
        // Back to 1, so the next pass cannot succeed on the scale left by this one. The inactive
        // case below also expects 1.
        background.GetTransform().SetLocalScale(glm::vec3(1.0f));
    }
    // An inactive background is left alone.
    GameObject& object = engine.CreateObject("Resizer");
    object.AddComponent<ResizeToViewFrustum>(
        ResizeToViewFrustumSettings{.cam = camera, .backgroundObjectScaleable = &background});
    // Done before the new resizer has had a frame, in which it would have scaled the background.
    background.SetActive(false);
    Step();
    ExpectVec(background.GetTransform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(CameraHelpersTest, TrackFollowsWithOffsetAndChildAndHidesWhenItsTargetGoes) {
    GameObject& target = engine.CreateObject("Target");
    target.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    GameObject& child = engine.CreateObject("Child");
    child.GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    GameObject& follower = engine.CreateObject("Follower");
    // The target's (1, 2, 3), the offset (0, 1, 0) and the child's (0, 0, 10) add up to (1, 3,
    // 13).
    follower.AddComponent<TrackObject>(TrackObjectSettings{.trackedObject = &target,
                                                           .offset = {0.0f, 1.0f, 0.0f},
                                                           .childObject = &child,
                                                           .destroyWithParent = true});
    GameObject& stayer = engine.CreateObject("Stayer");
    stayer.AddComponent<TrackObject>(TrackObjectSettings{.trackedObject = &target});
    Step();
    ExpectVec(follower.GetTransform().Position(), {1.0f, 3.0f, 13.0f});
    ExpectVec(stayer.GetTransform().Position(), {1.0f, 2.0f, 3.0f});

    engine.Destroy(&target);
    // Two frames, so the target's removal and the followers' reaction to it need not fall in the
    // same one.
    Step();
    Step();
    EXPECT_FALSE(follower.ActiveSelf());
    EXPECT_FALSE(follower.IsPendingDestroy()) << "hidden, not destroyed";
    // Without destroyWithParent the loss of the target hides nothing, and the object stays where
    // it last followed to.
    EXPECT_TRUE(stayer.ActiveSelf());
    ExpectVec(stayer.GetTransform().Position(), {1.0f, 2.0f, 3.0f});
}

}  // namespace
}  // namespace cf::test

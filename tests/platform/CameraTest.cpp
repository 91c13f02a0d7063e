#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Input.h"
#include "platform/scene/SceneManager.h"

namespace cf {
namespace {

class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        engine.Scenes().Register("Main", nullptr);
        engine.Scenes().LoadNow("Main", LoadSceneMode::Single);
        engine.GetInput().SetScreenSize({540, 960});
        GameObject& o = engine.CreateObject("Main Camera");
        o.GetTransform().SetPosition({0, 12, -8});
        // The left-handed look-at turns the object's +Z axis towards the origin, which makes +X
        // point right on the screen.
        o.GetTransform().SetRotation(
            glm::quatLookAtLH(glm::normalize(glm::vec3(0, -12, 8)), glm::vec3(0, 1, 0)));
        camera = &o.AddComponent<Camera>();
    }

    Engine engine;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, ArenaShowsPlusXRightAndPlusZUp) {
    const glm::vec3 origin = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(origin.x, 270.0f, 1e-2f);
    EXPECT_NEAR(origin.y, 480.0f, 1e-2f);
    // z is the depth along the view direction. The origin lies on that axis, so its depth is the
    // full distance, the root of 144 + 64, about 14.42.
    EXPECT_NEAR(origin.z, glm::length(glm::vec3(0, 12, -8)), 1e-3f);
    EXPECT_GT(camera->WorldToScreenPoint({1, 0, 0}).x, origin.x + 10.0f);
    EXPECT_LT(camera->WorldToScreenPoint({0, 0, 1}).y, origin.y - 10.0f) << "further is higher";
    // From the camera this point is at (0, -12, -22); along the view direction (0, -12, 8) / 14.42
    // that is (144 - 176) / 14.42, about -2.2.
    EXPECT_LT(camera->WorldToScreenPoint({0, 0, -30}).z, 0.0f) << "behind the camera";
}

TEST_F(CameraTest, ScreenPointRayGoesBackThroughTheProjectedPoint) {
    for (const glm::vec3 p :
         {glm::vec3(0, 0, 0), glm::vec3(3, 0, 4), glm::vec3(-4, 1, -2), glm::vec3(2.5f, 0.5f, 9)}) {
        const glm::vec3 pixel = camera->WorldToScreenPoint(p);
        const Ray ray = camera->ScreenPointToRay({pixel.x, pixel.y});
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // With a unit direction the dot product is the distance along the ray to the place nearest
        // p. What is left between that place and p is the ray's sideways miss.
        const float along = glm::dot(p - ray.origin, ray.direction);
        EXPECT_GT(along, 0.0f);
        EXPECT_LT(glm::distance(ray.GetPoint(along), p), 1e-3f) << p.x << "," << p.y << "," << p.z;
    }
}

TEST_F(CameraTest, TapOnAProjectedCubeHitsThatCube) {
    GameObject& cube = engine.CreateObject("cube");
    cube.SetLayer(3);
    cube.GetTransform().SetPosition({3, 0, 5});
    cube.AddComponent<BoxCollider>();
    // The aim is the centre of the cube's top face, half a unit above its position, so a correct
    // hit has y = 0.5. No step is needed before the raycast finds the new collider.
    const glm::vec3 pixel = camera->WorldToScreenPoint({3, 0.5f, 5});
    const auto hit = Physics().Raycast(camera->ScreenPointToRay({pixel.x, pixel.y}),
                                       PhysicsWorld::kUnlimited, 3);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, &cube);
    EXPECT_NEAR(hit->point.y, 0.5f, 1e-3f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledMainCamera) {
    GameObject& overlay = engine.CreateObject("overlay");
    overlay.AddComponent<Camera>().isMain = false;
    EXPECT_EQ(Camera::Main(), camera);
    camera->SetEnabled(false);
    // The overlay is enabled but not marked main, so it is no fallback and the result is null.
    EXPECT_EQ(Camera::Main(), nullptr);
    GameObject& spare = engine.CreateObject("spare");
    Camera& second = spare.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &second);
    // The order is that of enabling, not of creation: once disabled, the older camera rejoins
    // behind the spare.
    camera->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &second) << "the first enabled stays main";
}

}  // namespace
}  // namespace cf

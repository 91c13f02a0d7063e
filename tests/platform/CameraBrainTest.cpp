#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/scene/Camera.h"
#include "platform/scene/CameraBrain.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/scene/VirtualCamera.h"

namespace cf {
namespace {

class CameraBrainTest : public ::testing::Test {
protected:
    CameraBrainTest() {
        engine.Scenes().Register("Main", nullptr);
        engine.Scenes().LoadNow("Main", LoadSceneMode::Single);
        GameObject& main = engine.CreateObject("Main Camera");
        camera = &main.AddComponent<Camera>();
        brain = &main.AddComponent<CameraBrain>();
        brain->defaultBlend = {BlendStyle::EaseInOut, 1.0f};
        inGame = &Virtual("InGame", {0, 12, -8}, 60.0f);
        endGame = &Virtual("EndGame", {10, 12, -8}, 40.0f);
        // Both virtual cameras start with equal priority, so the second is switched off to leave
        // inGame as the sole candidate at the start of a test.
        endGame->SetEnabled(false);
    }

    VirtualCamera& Virtual(const std::string& name, glm::vec3 position, float fov) {
        GameObject& o = engine.CreateObject(name);
        o.GetTransform().SetPosition(position);
        auto& v = o.AddComponent<VirtualCamera>();
        v.fieldOfView = fov;
        return v;
    }

    float X() const { return camera->GetTransform().Position().x; }

    Engine engine;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    VirtualCamera* inGame = nullptr;
    VirtualCamera* endGame = nullptr;
};

TEST_F(CameraBrainTest, EaseInOutBlendsOverTheDefaultTimeAndFollowsTheTarget) {
    engine.Step(0.1f);
    EXPECT_EQ(X(), 0.0f) << "the first view is taken at once";
    EXPECT_FALSE(brain->IsBlending());

    inGame->SetEnabled(false);
    endGame->SetEnabled(true);
    // This frame sets the start of the blend and adds no progress, so the five steps that follow
    // make 0.5 s of the 1 s blend. The easing curve is symmetric: x is half way from 0 to 10, and
    // the field of view half way from 60 to 40.
    engine.Step(0.1f);  // the switch is seen; the blend starts here
    EXPECT_TRUE(brain->IsBlending());
    for (int i = 0; i < 5; ++i) {
        engine.Step(0.1f);
    }
    EXPECT_NEAR(X(), 5.0f, 1e-3f) << "half way in time is half way in place";
    EXPECT_NEAR(camera->fieldOfView, 50.0f, 1e-3f);
    // The target moves in mid-blend. Ending at 20 and not at 10 shows that the blend reads the
    // target's present position, not one stored at the switch.
    endGame->GetTransform().SetPosition({20, 12, -8});
    for (int i = 0; i < 5; ++i) {
        engine.Step(0.1f);
    }
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(X(), 20.0f, 1e-3f);
    EXPECT_EQ(brain->LiveCamera(), endGame);
}

TEST_F(CameraBrainTest, CutStyleMovesInTheSameFrame) {
    engine.Step(0.1f);
    brain->defaultBlend.style = BlendStyle::Cut;
    inGame->SetEnabled(false);
    endGame->SetEnabled(true);
    engine.Step(0.1f);
    // Exact comparison works because a cut copies the view with no interpolation.
    EXPECT_EQ(X(), 10.0f);
    EXPECT_EQ(camera->fieldOfView, 40.0f);
    EXPECT_FALSE(brain->IsBlending());
}

TEST_F(CameraBrainTest, HighestPriorityWinsAndTiesGoToTheLastEnabled) {
    endGame->SetEnabled(true);
    EXPECT_EQ(brain->LiveCamera(), endGame);
    // A higher priority beats the later enabling that had just won the tie. Deactivating the whole
    // object then takes the camera out of the choice, as disabling the component would.
    inGame->priority = 20;
    EXPECT_EQ(brain->LiveCamera(), inGame);
    inGame->GetGameObject().SetActive(false);
    EXPECT_EQ(brain->LiveCamera(), endGame);
}

}  // namespace
}  // namespace cf

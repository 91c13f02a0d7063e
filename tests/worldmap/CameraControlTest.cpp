#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <optional>
#include <string>
#include <vector>

#include "WorldMapFixture.h"
#include "content/templates/WorldMapTemplates.h"
#include "platform/core/CompletionSource.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/CameraBrain.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/VirtualCamera.h"
#include "worldmap/CameraControl.h"

namespace cf::test {
namespace {

// The two views are 30 units apart, the length of (20, 20, 10), so a camera within a thousandth of
// one cannot pass for the other, and one half-way through a blend matches neither.
constexpr glm::vec3 kInGamePosition{0.0f, 10.0f, -10.0f};
constexpr glm::vec3 kEndGamePosition{20.0f, 30.0f, 0.0f};
constexpr float kDefaultBlend = 2.0f;

// The rig's own `Enabled` lists the live cameras; this is the component's switch.
bool On(const VirtualCamera* camera) {
    return static_cast<const Component*>(camera)->Enabled();
}

/// The camera control of a level built from its template, the default blend 2 seconds.
class CameraControlTest : public ::testing::Test, public WorldMapLevel {
protected:
    // The closing frame lets the brain take up the in-game view, so a test starts from a known
    // position and not from wherever the rig was created.
    CameraControlTest() {
        CameraRigLook look;
        look.inGamePosition = kInGamePosition;
        look.endGamePosition = kEndGamePosition;
        look.blendTime = kDefaultBlend;
        root = &engine.Instantiate(MakeCameraControlTemplate(look), nullptr);
        control = root->GetComponent<CameraControl>();
        brain = control->Brain();
        Step();
    }

    // Read from the brain and not from a virtual camera, so during a blend this is the position in
    // between.
    glm::vec3 CameraPosition() const { return brain->GetTransform().Position(); }
    bool AtEndGameView() const { return glm::distance(CameraPosition(), kEndGamePosition) < 1e-3f; }
    bool AtInGameView() const { return glm::distance(CameraPosition(), kInGamePosition) < 1e-3f; }

    GameObject* root = nullptr;
    CameraControl* control = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(CameraControlTest, CreationFindsTheRigAndItsDefaultBlend) {
    ASSERT_NE(brain, nullptr);
    EXPECT_EQ(CameraControl::Instance(), control);
    EXPECT_EQ(control->CurrentState(), CameraState::InGame);
    EXPECT_FLOAT_EQ(control->DefaultTransitionDuration(), kDefaultBlend);
    EXPECT_EQ(CameraControl::Camera(), brain->GetGameObject().GetComponent<Camera>());
    EXPECT_TRUE(AtInGameView());
}

TEST_F(CameraControlTest, CutAppliesToOneSwitchOnly) {
    LogCapture log;
    control->SetCameraState(CameraState::EndGame, true);
    EXPECT_TRUE(log.Contains("Transition Camera: EndGame", LogLevel::Info));
    // The cut has to stay set until the brain has used it in the next frame; put back any earlier,
    // the switch would blend.
    EXPECT_EQ(brain->defaultBlend.style, BlendStyle::Cut);
    Step();
    EXPECT_TRUE(AtEndGameView()) << "cut in the frame of the switch";
    EXPECT_EQ(brain->defaultBlend.style, BlendStyle::EaseInOut);
    EXPECT_FLOAT_EQ(brain->defaultBlend.time, kDefaultBlend);
    // The style is back after one frame while the restore is still pending. It must be gone by the
    // end of the blend that follows.
    EXPECT_TRUE(control->IsRestorePending());

    control->SetCameraState(CameraState::InGame);
    Step();
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_FALSE(AtInGameView());
    RunFor(kDefaultBlend);
    EXPECT_FALSE(control->IsRestorePending());
    EXPECT_TRUE(AtInGameView());
}

TEST_F(CameraControlTest, ChosenBlendTimeHoldsUntilTheDefaultTimeHasPassed) {
    // Counted in game time from the switch, the first frame ends at 0.25 and the default 2 seconds
    // run from there, so the restore is due at 2.25. The checks fall at 2.0, at 2.0 again after
    // the pause, at 2.2 and at 2.3. The chosen 2.5 sets the length of the blend, not the delay of
    // the restore.
    control->SetCameraState(CameraState::EndGame, false, 2.5f);
    EXPECT_EQ(brain->defaultBlend.style, BlendStyle::EaseInOut);
    EXPECT_FLOAT_EQ(brain->defaultBlend.time, 2.5f);
    // The blend starts in the frame of the switch; the restore counts from its end.
    Step(1, 0.25f);
    Step(1, 0.25f);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_NEAR(brain->BlendProgress(), 0.1f, 1e-4f) << "0.25 of 2.5 seconds";

    RunFor(1.5f);
    EXPECT_FLOAT_EQ(brain->defaultBlend.time, 2.5f);
    // Game time: a paused game holds the restore back.
    engine.GetTime().SetTimeScale(0.0f);
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(brain->defaultBlend.time, 2.5f);
    engine.GetTime().SetTimeScale(1.0f);
    RunFor(0.2f);
    EXPECT_FLOAT_EQ(brain->defaultBlend.time, 2.5f);
    RunFor(0.1f);
    EXPECT_FLOAT_EQ(brain->defaultBlend.time, kDefaultBlend);
    EXPECT_FALSE(control->IsRestorePending());
}

TEST_F(CameraControlTest, BlendWithoutDurationKeepsTheBlendSetNowAndSchedulesNoRestore) {
    // 3.3 differs from the default 2, so an unwanted restore would show. The first frame starts
    // the blend and the second moves it on by 0.33 of 3.3, a tenth; the 4 seconds after that
    // outlast both the blend and the default time.
    brain->defaultBlend.time = 3.3f;
    control->SetCameraState(CameraState::EndGame, false);
    EXPECT_FALSE(control->IsRestorePending());
    Step(1, 0.33f);
    Step(1, 0.33f);
    EXPECT_NEAR(brain->BlendProgress(), 0.1f, 1e-4f);
    RunFor(4.0f);
    EXPECT_FLOAT_EQ(brain->defaultBlend.time, 3.3f);
    EXPECT_TRUE(AtEndGameView());
}

TEST_F(CameraControlTest, LaterSwitchReplacesThePendingRestore) {
    // The second switch comes at 1 second, so its restore is due at about 3. The time is still 0.7
    // at 2.5 seconds, which shows the first restore was dropped, and the default is back at 3.1.
    control->SetCameraState(CameraState::EndGame, false, 0.5f);
    RunFor(1.0f);
    control->SetCameraState(CameraState::InGame, false, 0.7f);
    // The first restore would have run at 2 seconds.
    RunFor(1.5f);
    EXPECT_FLOAT_EQ(brain->defaultBlend.time, 0.7f);
    EXPECT_TRUE(control->IsRestorePending());
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(brain->defaultBlend.time, kDefaultBlend);
    EXPECT_FALSE(control->IsRestorePending());
}

TEST_F(CameraControlTest, SwitchesSkipEmptyEntriesAndEnableOnlyTheStatesCameras) {
    VirtualCamera* inGame = control->GetCamera(CameraState::InGame);
    VirtualCamera* endGame = control->GetCamera(CameraState::EndGame);
    ASSERT_NE(inGame, nullptr);
    ASSERT_NE(endGame, nullptr);
    // The state keeps its entry but has no camera in it. The switch must still record the state
    // and turn the in-game camera off.
    control->SetCamera(CameraState::EndGame, nullptr);

    control->SetCameraState(CameraState::EndGame);
    EXPECT_EQ(control->CurrentState(), CameraState::EndGame);
    EXPECT_FALSE(On(inGame));
    EXPECT_FALSE(On(endGame)) << "no longer listed";

    control->SetCamera(CameraState::EndGame, endGame);
    // EndGame is already the current state, yet the switch is not skipped: it turns on the camera
    // that was listed again just before.
    control->SetCameraState(CameraState::EndGame);
    EXPECT_TRUE(On(endGame));
    control->SetCameraState(CameraState::InGame);
    EXPECT_TRUE(On(inGame));
    EXPECT_FALSE(On(endGame));
}

TEST_F(CameraControlTest, MissingStateEntryIsReported) {
    GameObject& other = engine.CreateObject("OtherRig");
    engine.CreateObject("Brain", &other).AddComponent<CameraBrain>();
    CameraControlSettings settings;
    // An entry without a camera is not a missing entry. Both give a null camera, but the message
    // is about the missing one.
    settings.allDetails = {{CameraState::InGame, {}}};
    LogCapture log;
    // The fixture's rig has to be gone, with a frame for that to take effect, or the new control
    // would be refused as a second instance.
    engine.Destroy(root);
    Step();
    CameraControl& lone = other.AddComponent<CameraControl>(std::move(settings));
    EXPECT_EQ(lone.GetCamera(CameraState::EndGame), nullptr);
    EXPECT_TRUE(log.Contains("CameraControl 'OtherRig' has no camera entry for state EndGame"));
    // Setting a camera for a state that has no entry does not add one.
    lone.SetCamera(CameraState::EndGame, nullptr);
    EXPECT_EQ(lone.AllDetails().size(), 1u);
    EXPECT_EQ(lone.GetCamera(CameraState::InGame), nullptr);
}

TEST_F(CameraControlTest, SecondControlIsRefusedAndTheMainCameraFallsBack) {
    LogCapture log;
    GameObject& second = engine.CreateObject("SecondRig");
    second.AddComponent<CameraControl>();
    EXPECT_TRUE(log.Contains(
        "Instance of this singleton already exists! New: SecondRig | Existing: CameraControl"));
    // The refusal dooms the whole object, not just the added component, and Instance stays with
    // the first control.
    EXPECT_TRUE(second.IsPendingDestroy());
    EXPECT_EQ(CameraControl::Instance(), control);

    // The stored camera gone: the current main camera answers.
    Camera& replacement = engine.CreateObject("Replacement").AddComponent<Camera>();
    // The stored camera sits on the brain's object and goes with it. The replacement is created
    // first, so there is a camera to fall back on.
    engine.Destroy(&brain->GetGameObject());
    Step();
    EXPECT_EQ(CameraControl::Camera(), &replacement);
}

TEST_F(CameraControlTest, ConfettiPlaysEverySystem) {
    std::vector<ParticleSystem*> systems;
    root->GetComponentsInChildren<ParticleSystem>(systems);
    ASSERT_EQ(systems.size(), 2u);
    for (const ParticleSystem* system : systems) {
        EXPECT_FALSE(system->IsPlaying());
    }
    control->PlayConfetti();
    for (const ParticleSystem* system : systems) {
        EXPECT_TRUE(system->IsPlaying());
    }
}

/// The show sequence runs on real time; these frames are 10 milliseconds.
class ShowSequenceTest : public CameraControlTest {
protected:
    float Now() { return engine.GetTime().UnscaledTime(); }
};

TEST_F(ShowSequenceTest, ShowsTheViewThenBlendsBackAndEndsASecondLater) {
    const float start = Now();
    // The wait is the 0.5 transition plus the 1.5 bonus, 2000 ms, and the checks at 1.98 and 2.01
    // seconds bracket it. The way back is a blend of 1 second, not the 0.5 passed in, and is
    // bracketed by 0.96 and 1.02.
    Task<> show = control->RunShowDisplaySequence(CameraState::EndGame, 1.5f, 0.5f);
    EXPECT_EQ(control->CurrentState(), CameraState::EndGame);
    EXPECT_FLOAT_EQ(brain->defaultBlend.time, 0.5f);

    RunFor(1.98f);
    EXPECT_EQ(control->CurrentState(), CameraState::EndGame) << "2000 ms after the switch";
    EXPECT_TRUE(AtEndGameView());
    RunFor(0.03f);
    EXPECT_EQ(control->CurrentState(), CameraState::InGame);
    EXPECT_FLOAT_EQ(brain->defaultBlend.time, 1.0f);
    const float back = Now();
    EXPECT_NEAR(back - start, 2.0f, 0.02f);

    RunFor(0.96f);
    EXPECT_FALSE(show.IsDone());
    RunFor(0.06f);
    EXPECT_TRUE(show.IsDone());
    EXPECT_TRUE(AtInGameView()) << "blended back over one second";
}

TEST_F(ShowSequenceTest, WaitsForTheTaskBeforeTurningBack) {
    // Declared before show, so that both outlive the coroutine that refers to them.
    CompletionSource<bool> release;
    int started = 0;
    Task<> show =
        control->RunShowDisplaySequence(CameraState::EndGame, 0.0f, 0.1f, [&]() -> Task<> {
            ++started;
            co_await release;
        });
    // With no bonus the wait is 100 ms: the task has not started at 0.09 seconds and has at 0.11.
    RunFor(0.09f);
    EXPECT_EQ(started, 0);
    RunFor(0.02f);
    EXPECT_EQ(started, 1);
    RunFor(3.0f);
    EXPECT_EQ(control->CurrentState(), CameraState::EndGame);
    // Once the task can finish, the turn back comes in the next frame; the 3 seconds already spent
    // waiting do not shorten the blend after it.
    release.TrySetResult(true);
    Step(1, 0.01f);
    EXPECT_EQ(control->CurrentState(), CameraState::InGame);
    RunFor(1.0f);
    EXPECT_TRUE(show.IsDone());
    EXPECT_EQ(started, 1);
}

TEST_F(ShowSequenceTest, EachPartOfTheWaitRoundsToWholeMillisecondsHalfToEven) {
    struct Case {
        float transition;
        float bonus;
        int expectedMs;
    };
    // 2.5 ms counts as 2, 3.5 as 4; each part is rounded on its own.
    const std::vector<Case> cases = {
        {0.0025f, 0.0f, 2}, {0.0035f, 0.0f, 4}, {0.0025f, 0.0025f, 4}, {0.0015f, 0.0025f, 4}};
    // The third case tells rounding the parts from rounding the sum: 2.5 and 2.5 give 2 + 2 = 4,
    // the sum would give 5. For an expected 2 ms the frames first reach 7 quarters, 1.75 ms, with
    // the view still held, then 9 quarters, 2.25 ms, by when it must have turned back.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.transition << " + " << c.bonus);
        control->SetCameraState(CameraState::InGame);
        Task<> show = control->RunShowDisplaySequence(CameraState::EndGame, c.bonus, c.transition);
        const float quarter = 0.00025f;
        // Checked a quarter millisecond either side of the expected wait.
        Step(c.expectedMs * 4 - 1, quarter);
        EXPECT_EQ(control->CurrentState(), CameraState::EndGame);
        Step(2, quarter);
        EXPECT_EQ(control->CurrentState(), CameraState::InGame);
        // Lets the second of blending back run out, so that no sequence is still active when the
        // next case begins.
        RunFor(1.01f);
        EXPECT_TRUE(show.IsDone());
    }
}

}  // namespace
}  // namespace cf::test

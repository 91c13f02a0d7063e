#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace cf {
namespace {

using Mode = AnimatorConditionMode;
using Type = AnimatorParameterType;

// Records the named operations the animation calls; the exit animation's one hides the screen.
class Receiver : public Component {
public:
    std::map<std::string, int> calls;
    // Returning false says that nothing here handles the event, which the animator reports. Such
    // events are not counted.
    bool OnAnimationEvent(std::string_view name) override {
        if (name == "Unhandled") {
            return false;
        }
        ++calls[std::string(name)];
        if (name == "OnExitAnimationCompleted") {
            GetGameObject().SetActive(false);
        }
        return true;
    }
};

// A screen: entrance, shown while "Active", exit when it turns false; a looping "Idle" that a
// "Hit" trigger interrupts; a "Sweep" whose speed follows the float "Speed".
std::shared_ptr<AnimatorController> ScreenController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Screen";
    c->parameters = {{.name = "Active", .type = Type::Bool, .defaultBool = true},
                     {.name = "Hit", .type = Type::Trigger},
                     {.name = "Speed", .type = Type::Float, .defaultFloat = 1.0f},
                     {.name = "Power", .type = Type::Float}};
    AnimatorLayer layer;
    // The first state is where the animator starts. An event without a normalizedTime fires at the
    // end of its state, and one with it at that fraction of the duration.
    layer.states = {
        {.name = "Entrance",
         .duration = 0.5f,
         .events = {{.name = "OnEntranceAnimationCompleted"}}},
        {.name = "Shown",
         .duration = 1.0f,
         .loop = true,
         .events = {{.name = "Loop", .normalizedTime = 0.5f}}},
        {.name = "Exit", .duration = 0.25f, .events = {{.name = "OnExitAnimationCompleted"}}},
        {.name = "Hit", .duration = 0.2f, .events = {{.name = "Start", .normalizedTime = 0.0f}}},
        {.name = "Sweep",
         .duration = 1.0f,
         .speedParameter = "Speed",
         .events = {{.name = "OnAnimationCompleted"}}},
        {.name = "Charged", .duration = 1.0f},
    };
    // An exitTime of 1 leaves the state once it has played through. The entry without a from state
    // applies in every state, and a condition without a mode suits a bool or trigger but not a
    // float.
    layer.transitions = {
        {.from = "Entrance", .to = "Shown", .exitTime = 1.0f},
        {.from = "Shown",
         .to = "Exit",
         .conditions = {{.parameter = "Active", .mode = Mode::IfNot}}},
        {.from = "Shown", .to = "Hit", .conditions = {{.parameter = "Hit"}}},
        {.from = "Hit", .to = "Shown", .exitTime = 1.0f},
        {.to = "Charged",
         .conditions = {{.parameter = "Power", .mode = Mode::Greater, .threshold = 0.5f}}},
        {.from = "Charged",
         .to = "Shown",
         .conditions = {{.parameter = "Power", .mode = Mode::Less, .threshold = 0.1f}}},
    };
    c->layers.push_back(layer);
    return c;
}

struct AnimatorFixture : ::testing::Test {
    AnimatorFixture() {
        engine.Scenes().Register("Main", nullptr);
        engine.Scenes().LoadNow("Main", LoadSceneMode::Single);
        object = &engine.CreateObject("screen");
        receiver = &object->AddComponent<Receiver>();
        anim = &object->AddComponent<Animator>(ScreenController());
    }
    // At the default step the 0.5 s entrance takes ten frames.
    void Frames(int n, float dt = 0.05f) {
        for (int i = 0; i < n; ++i) {
            engine.Step(dt);
        }
    }
    // A name never called is inserted with a count of 0, so it needs no special case.
    int Calls(const std::string& name) { return receiver->calls[name]; }

    Engine engine;
    GameObject* object = nullptr;
    Receiver* receiver = nullptr;
    Animator* anim = nullptr;
};

TEST_F(AnimatorFixture, EndEventsFireOnceAtTheEndAndExitTimeMovesOn) {
    EXPECT_EQ(anim->CurrentStateName(), "Entrance");
    // Nine frames are 0.45 s of 0.5, or 0.9 of the entrance, one frame short of its end event.
    Frames(9);
    EXPECT_EQ(Calls("OnEntranceAnimationCompleted"), 0);
    EXPECT_NEAR(anim->Progress(), 0.9f, 1e-4f);
    Frames(1);
    EXPECT_EQ(Calls("OnEntranceAnimationCompleted"), 1);
    EXPECT_EQ(anim->CurrentStateName(), "Shown");
    // Two seconds are two passes of the one second loop, with its event at 0.5 and 1.5.
    // NormalizedTime keeps counting past 1 in a looping state, whereas Progress is the fraction
    // within a pass.
    Frames(40);
    EXPECT_EQ(Calls("OnEntranceAnimationCompleted"), 1);
    EXPECT_EQ(Calls("Loop"), 2) << "a looping state's event fires once per pass";
    EXPECT_GT(anim->NormalizedTime(), 1.9f);
}

TEST_F(AnimatorFixture, ALongFrameThroughSeveralLoopsFiresEachPass) {
    anim->Play("Shown", 0, 0.2f);
    Frames(1, 0.3f);  // 0.5: the loop event once
    EXPECT_EQ(Calls("Loop"), 1);
    // At speed 10 a frame of 0.25 s covers 2.5 passes.
    anim->SetSpeed(10.0f);
    Frames(1, 0.25f);  // 0.5 -> 3.0: passes at 1.5 and 2.5
    EXPECT_EQ(Calls("Loop"), 3);
    EXPECT_FLOAT_EQ(anim->Progress(), 0.0f);
}

TEST_F(AnimatorFixture, ATriggerIsConsumedByTheTransitionItFires) {
    anim->Play("Shown");
    anim->SetTrigger("Hit");
    // The first frame only takes the transition; the new state's time, and with it the event at 0,
    // starts on the next one.
    Frames(1);
    EXPECT_EQ(anim->CurrentStateName(), "Hit");
    Frames(1);
    EXPECT_EQ(Calls("Start"), 1) << "an event at time 0 fires on the state's first step";
    // Four frames complete the 0.2 s state, and the one before them leaves room for rounding.
    Frames(4);
    EXPECT_EQ(anim->CurrentStateName(), "Shown") << "back after its exit time";
    Frames(3);
    EXPECT_EQ(anim->CurrentStateName(), "Shown") << "the trigger was used up";

    // Set where no transition takes it: it waits for a state that does.
    anim->Play("Entrance");
    anim->SetTrigger("Hit");
    // Ten frames finish the entrance and reach Shown, and the eleventh takes the trigger that has
    // been waiting since.
    Frames(11);
    EXPECT_EQ(anim->CurrentStateName(), "Hit");
    // Reset before it could fire: nothing happens.
    Frames(5);
    anim->Play("Entrance");
    anim->SetTrigger("Hit");
    anim->ResetTrigger("Hit");
    // The same path with frames to spare, so a trigger that survived the reset would have shown.
    Frames(15);
    EXPECT_EQ(anim->CurrentStateName(), "Shown");
}

TEST_F(AnimatorFixture, TheExitAnimationHidesTheScreenAndReopeningStartsOver) {
    // The exit can start only from Shown, so the ten frames of the entrance have to pass first.
    Frames(12);
    anim->SetBool("Active", false);
    EXPECT_FALSE(anim->GetBool("Active"));
    Frames(1);
    EXPECT_EQ(anim->CurrentStateName(), "Exit");
    // The exit needs five frames. Its event then deactivates the object, and the remaining frames
    // must not fire it again.
    Frames(10);
    EXPECT_EQ(Calls("OnExitAnimationCompleted"), 1);
    EXPECT_FALSE(object->ActiveSelf());

    object->SetActive(true);
    EXPECT_EQ(anim->CurrentStateName(), "Entrance");
    EXPECT_TRUE(anim->GetBool("Active")) << "parameters are back at their defaults";
    Frames(10);
    // The count includes the first opening, so 2 means the entrance played in full once more.
    EXPECT_EQ(Calls("OnEntranceAnimationCompleted"), 2);
}

TEST_F(AnimatorFixture, SpeedFloatFreezesAndTheAnimatorSpeedScales) {
    anim->Play("Sweep");
    Frames(4);
    EXPECT_NEAR(anim->NormalizedTime(), 0.2f, 1e-5f);
    // The float multiplies the speed of this state alone, so 0 holds it in place without leaving
    // it.
    anim->SetFloat("Speed", 0.0f);
    Frames(20);
    EXPECT_NEAR(anim->NormalizedTime(), 0.2f, 1e-5f);
    anim->SetFloat("Speed", 1.0f);
    anim->SetSpeed(4.0f);
    // The sweep stands at 0.2, and four frames at speed 4 add 4 × 4 × 0.05 = 0.8, just reaching
    // the end. With no transition out and no loop it stays there.
    Frames(4);
    EXPECT_EQ(Calls("OnAnimationCompleted"), 1);
    EXPECT_EQ(anim->NormalizedTime(), 1.0f) << "a held state stays at its end";
}

TEST_F(AnimatorFixture, FloatConditionsCompareWithTheirThreshold) {
    anim->Play("Shown");
    anim->SetFloat("Power", 0.5f);
    Frames(1);
    EXPECT_EQ(anim->CurrentStateName(), "Shown") << "not greater";
    anim->SetFloat("Power", 0.6f);
    // The first frame enters Charged and the second advances it. Power is still above the
    // threshold, so a transition from the state to itself would keep setting the time back to 0.
    Frames(2);
    EXPECT_EQ(anim->CurrentStateName(), "Charged") << "from any state, but not to itself again";
    EXPECT_GT(anim->NormalizedTime(), 0.0f);
    // This is below 0.1, so it leaves Charged, and it is not above 0.5, so nothing leads back.
    anim->SetFloat("Power", 0.05f);
    Frames(1);
    EXPECT_EQ(anim->CurrentStateName(), "Shown");
}

TEST_F(AnimatorFixture, PlayFromAPointSkipsEarlierEventsAndReplaysRunTheEndAgain) {
    anim->Play("Entrance", 0, 0.5f);
    // Starting halfway leaves 0.25 s, which is five frames.
    Frames(5);
    EXPECT_EQ(Calls("OnEntranceAnimationCompleted"), 1);
    anim->Play("Hit", 0, 0.5f);
    Frames(1);
    EXPECT_EQ(Calls("Start"), 0) << "the event at 0 lies before the point played from";
    anim->Play("Hit");
    Frames(1);
    EXPECT_EQ(Calls("Start"), 1);
}

TEST_F(AnimatorFixture, UnscaledAnimatorsRunWhileTheGameIsPaused) {
    // Animators use scaled time by default, so a time scale of 0 keeps this one at its start until
    // the mode changes.
    engine.GetTime().SetTimeScale(0.0f);
    Frames(20);
    EXPECT_EQ(anim->NormalizedTime(), 0.0f);
    anim->SetUpdateMode(AnimatorUpdateMode::Unscaled);
    Frames(10);
    EXPECT_EQ(Calls("OnEntranceAnimationCompleted"), 1);
}

// Wrong names must neither stop the animation nor fill the log, so every call is made twice where
// a repeated message could show.
TEST_F(AnimatorFixture, UnknownNamesAreLoggedOnceAndAnsweredWithNothing) {
    LogCapture log;
    anim->SetTrigger("Nope");
    anim->SetTrigger("Nope");
    // The name exists but with another type, and this is reported like a missing bool.
    anim->SetBool("Hit", true);  // a trigger, not a bool
    EXPECT_FALSE(anim->GetBool("Nope"));
    EXPECT_EQ(anim->GetFloat("Nope"), 0.0f);
    anim->Play("Nowhere");
    anim->Play("Nowhere");
    EXPECT_EQ(anim->CurrentStateName(), "Entrance");
    EXPECT_EQ(anim->CurrentStateName(3), "");
    EXPECT_EQ(anim->CurrentStateName(3), "");
    EXPECT_EQ(log.Count("trigger parameter 'Nope'"), 1);
    EXPECT_EQ(log.Count("bool parameter 'Hit'"), 1);
    EXPECT_EQ(log.Count("no state 'Nowhere'"), 1);
    EXPECT_EQ(log.Count("no layer 3"), 1);

    // Without a controller there is nothing to play, and the calls and the frame must still go
    // through with a report that names the object.
    GameObject& bare = engine.CreateObject("bare");
    Animator& none = bare.AddComponent<Animator>();
    none.SetBool("Active", true);
    none.Play("Any");
    Frames(1);
    EXPECT_TRUE(log.Contains("'bare' has no controller"));
}

TEST_F(AnimatorFixture, UnhandledEventsAndAuthoringMistakesAreReported) {
    LogCapture log;
    auto c = std::make_shared<AnimatorController>();
    c->name = "Broken";
    // A float cannot satisfy the default condition mode, so the second transition has no fitting
    // parameter.
    c->parameters = {{.name = "Go", .type = Type::Float}};
    AnimatorLayer layer;
    layer.states = {
        {.name = "A", .duration = 0.1f, .loop = true, .events = {{.name = "Unhandled"}}}};
    layer.transitions = {{.from = "A", .to = "Missing"},
                         {.from = "A", .to = "A", .conditions = {{.parameter = "Go"}}}};
    c->layers.push_back(layer);
    // The controller is checked as it is set, before any frame runs, and the messages give the
    // layer and transition by index.
    anim->SetController(c);
    EXPECT_TRUE(log.Contains("controller 'Broken', layer 0: transition 0: no state 'Missing'"));
    EXPECT_TRUE(log.Contains("transition 1: no fitting parameter 'Go'"));
    // Half a second is about five passes of the 0.1 s loop, yet the unhandled event is logged
    // once. The first transition has no conditions, so staying in A shows that one with a missing
    // target is not taken.
    Frames(10);
    EXPECT_EQ(log.Count("no component handles the animation event 'Unhandled'"), 1);
    EXPECT_EQ(anim->CurrentStateName(), "A");
}

}  // namespace
}  // namespace cf

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/CompletionSource.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace cf {
namespace {

class Host : public Component {
public:
    std::vector<std::string> log;

    // Awaiting Child() holds this routine until the child has finished, so "child-done" is logged
    // before "after-child".
    Routine Waits() {
        log.push_back("begin");
        co_await WaitNextFrame{};
        log.push_back("next-frame");
        co_await WaitSeconds{0.5f};
        log.push_back("half-second");
        co_await Child();
        log.push_back("after-child");
        co_await WaitEndOfFrame{};
        log.push_back("end-of-frame");
    }
    Routine Child() {
        log.push_back("child");
        co_await WaitNextFrame{};
        log.push_back("child-done");
    }
    Task<int> Sequence(CompletionSource<int> source) {
        log.push_back("seq-begin");
        co_await Delay{100};
        log.push_back("seq-delay");
        const int value = co_await source;
        log.push_back("seq-value-" + std::to_string(value));
        co_return value * 2;
    }
};

struct RoutineFixture : ::testing::Test {
    RoutineFixture() {
        engine.Scenes().Register("Main", nullptr);
        engine.Scenes().LoadNow("Main", LoadSceneMode::Single);
        host = &engine.CreateObject("host").AddComponent<Host>();
    }
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) {
            engine.Step(dt);
        }
    }
    Engine engine;
    Host* host = nullptr;
};

TEST_F(RoutineFixture, WaitsInOrderAndStopsWhileTimeScaleIsZero) {
    host->StartRoutine(host->Waits());
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin"})) << "runs to its first wait at once";
    Frames(1);
    EXPECT_EQ(host->log.back(), "next-frame");
    engine.GetTime().SetTimeScale(0.0f);
    Frames(20);
    EXPECT_EQ(host->log.back(), "next-frame") << "scaled waits stand still while paused";
    engine.GetTime().SetTimeScale(1.0f);
    // Five frames of 0.1 s make up the 0.5 s wait; the twenty paused frames counted for nothing.
    // The child starts in the same frame as the wait ends, so "child" is already the last mark.
    Frames(5);
    EXPECT_EQ(host->log.back(), "child");
    // A single frame ends the child's wait, resumes the parent and also reaches its end-of-frame
    // wait.
    Frames(1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin", "next-frame", "half-second", "child",
                                                   "child-done", "after-child", "end-of-frame"}));
}

TEST_F(RoutineFixture, ARoutineThatEndsAtOnceLeavesNothingRunning) {
    // The log is a parameter and not a capture: a coroutine keeps its parameters in its own frame,
    // while captures live in the lambda object.
    auto instant = [](std::vector<std::string>& log) -> Routine {
        log.push_back("ran");
        co_return;
    };
    host->StartRoutine(instant(host->log));
    // The routine has already finished when its handle reaches StopRoutine, which must cope with
    // that.
    host->StopRoutine(host->StartRoutine(instant(host->log)));
    Frames(1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"ran", "ran"}));
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

TEST_F(RoutineFixture, RoutinesStopWithTheirOwnerAndOnDeactivation) {
    host->StartRoutine(host->Waits());
    host->GetGameObject().SetActive(false);
    // Activating the object again does not revive the stopped routine, so the log stays at
    // "begin".
    host->GetGameObject().SetActive(true);
    Frames(10);
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin"}));
    host->StartRoutine(host->Waits());
    engine.Destroy(&host->GetGameObject());
    Frames(10);
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

TEST_F(RoutineFixture, SequencesUseRealTimeAndTheFirstResultWins) {
    engine.GetTime().SetTimeScale(0.0f);  // real-time delays ignore the pause
    CompletionSource<int> source;
    Task<int> task = host->Sequence(source);
    Frames(1, 0.05f);
    EXPECT_EQ(host->log.back(), "seq-begin");
    // Two frames of 0.05 s add up to the 100 ms delay, though the time scale is zero.
    Frames(1, 0.05f);
    EXPECT_EQ(host->log.back(), "seq-delay");
    EXPECT_TRUE(source.TrySetResult(21));
    EXPECT_FALSE(source.TrySetResult(99));
    EXPECT_EQ(host->log.back(), "seq-delay") << "resumes on the frame loop, not inside the call";
    Frames(1);
    EXPECT_EQ(host->log.back(), "seq-value-21");
    EXPECT_TRUE(task.IsDone());
}

TEST_F(RoutineFixture, AMemberSequenceIsCancelledWhenItsComponentDies) {
    CompletionSource<int> source;
    host->Sequence(source);  // detached
    engine.Destroy(&host->GetGameObject());
    Frames(5);
    // The result arrives after the waiting sequence's owner is gone; it must neither resume the
    // sequence nor leave a waiter behind.
    source.TrySetResult(1);
    Frames(2);
    EXPECT_EQ(engine.Async().WaitingCount(), 0u);
}

TEST(SceneLoading, ProgressHoldsAtActivationPointAndHandlersRunAfterActivation) {
    Engine engine;
    std::vector<std::string> order;
    engine.Scenes().Register("Boot", nullptr);
    engine.Scenes().Register("Level", [&](Scene& scene) {
        order.push_back("build " + scene.Name());
        engine.CreateObject("level-root");
    });
    engine.Scenes().LoadNow("Boot", LoadSceneMode::Single);
    auto load = engine.Scenes().LoadAsync("Level", LoadSceneMode::Additive);
    load->allowSceneActivation = false;
    load->OnCompleted([&](SceneLoad&) { order.push_back("completed"); });
    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        engine.Step(0.016f);
        progress.push_back(load->Progress());
    }
    // With activation held back, progress stops at 0.9 and the scene's build function has not run.
    EXPECT_EQ(progress.back(), 0.9f);
    EXPECT_TRUE(order.empty());
    load->allowSceneActivation = true;
    engine.Step(0.016f);
    EXPECT_EQ(order, (std::vector<std::string>{"build Level", "completed"}));
    ASSERT_EQ(engine.Scenes().Loaded().size(), 2u);
    EXPECT_EQ(engine.Scenes().ActiveScene()->Name(), "Boot") << "additive loads do not activate";
    EXPECT_EQ(engine.Scenes().Find("Level")->Roots().size(), 1u);

    // Boot is the active scene, so unloading it must hand that role to Level, the one scene left.
    auto unload = engine.Scenes().UnloadAsync("Boot");
    engine.Step(0.016f);
    EXPECT_TRUE(unload->IsDone());
    ASSERT_EQ(engine.Scenes().Loaded().size(), 1u);
    EXPECT_EQ(engine.Scenes().ActiveScene()->Name(), "Level");
}

}  // namespace
}  // namespace cf

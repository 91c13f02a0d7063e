#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/render/Material.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/TweenService.h"

namespace cf {
namespace {

// Twenty frames make one second: Frames(5) is 0.25 s, which is half of a 0.5 s tween and a quarter
// of a 1 s one.
constexpr float kDt = 0.05f;

struct TweenFixture : ::testing::Test {
    TweenFixture() {
        engine.Scenes().Register("Main", nullptr);
        engine.Scenes().LoadNow("Main", LoadSceneMode::Single);
        object = &engine.CreateObject("cube");
    }
    void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) {
            engine.Step(dt);
        }
    }
    glm::vec3 Position() const { return object->GetTransform().Position(); }

    Engine engine;
    // Owned by the engine. It points at nothing usable once a test has destroyed the object, and
    // Position() reads through it.
    GameObject* object = nullptr;
};

// Runs up to the co_await as soon as it is called and writes `out` when the tween ends, so an
// empty `out` means the tween is still going. `out` is held by reference: declare it before the
// Task so that it outlives the coroutine.
Task<> Await(TweenHandle tween, std::optional<TweenEnd>& out) {
    out = co_await tween.AsyncWaitForCompletion();
}

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (Ease e : {Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InQuad,
                   Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic,
                   Ease::InExpo, Ease::OutExpo, Ease::InOutExpo}) {
        SCOPED_TRACE(static_cast<int>(e));
        // Exact equality is meant here: a tween's last frame must give the end value itself, not
        // one a rounding error away.
        EXPECT_EQ(ApplyEase(e, 0.0f), 0.0f);
        EXPECT_EQ(ApplyEase(e, 1.0f), 1.0f);
        EXPECT_EQ(ApplyEase(e, -1.0f), 0.0f) << "clamped below";
        EXPECT_EQ(ApplyEase(e, 2.0f), 1.0f) << "clamped above";
    }
    // Out-quad is 1 - (1 - t)^2, so at 0.5 it gives 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(ApplyEase(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(ApplyEase(Ease::InOutSine, 0.5f), 0.5f);
    EXPECT_LT(ApplyEase(Ease::InExpo, 0.5f), 0.05f) << "slow start";
}

TEST_F(TweenFixture, JumpArcsAndLandsExactlyOnTheTarget) {
    object->GetTransform().SetPosition({1.0f, 0.0f, 2.0f});
    const glm::vec3 target{3.0f, -1.5f, 2.0f};
    int updates = 0;
    int completes = 0;
    TweenHandle jump = Tweens()
                           .Jump(object->GetTransform(), target, 1.0f, 1, 0.5f)
                           .SetEase(Ease::Linear)
                           .OnUpdate([&updates] { ++updates; })
                           .OnComplete([&completes] { ++completes; });
    Frames(5);  // half way
    EXPECT_FLOAT_EQ(Position().x, 2.0f);
    EXPECT_FLOAT_EQ(Position().y, -0.75f + 1.0f) << "straight path plus the full jump power";
    EXPECT_TRUE(jump.IsActive());
    EXPECT_TRUE(jump.IsPlaying());
    // The tween needs only five more frames. The sixth shows that a finished jump sends no further
    // update, as the count stays at 10, with the landing frame included.
    Frames(6);
    EXPECT_EQ(Position(), target);
    EXPECT_EQ(updates, 10);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(jump.IsActive());
}

TEST_F(TweenFixture, SeveralHopsTouchDownBetweenThemAndSnappingRounds) {
    // Two hops share the 1 s, so each lasts 0.5 s and covers 2 of the 4 units. The peak of the
    // first comes at 0.25 s and its landing at 0.5 s.
    Tweens().Jump(object->GetTransform(), {4.0f, 0.0f, 0.0f}, 2.0f, 2, 1.0f).SetEase(Ease::Linear);
    Frames(5);  // top of the first hop
    EXPECT_NEAR(Position().y, 2.0f, 1e-3f);
    Frames(5);  // end of the first hop
    EXPECT_NEAR(Position().y, 0.0f, 1e-3f);
    EXPECT_NEAR(Position().x, 2.0f, 1e-3f);

    GameObject& other = engine.CreateObject("snapped");
    // The final argument turns on snapping to whole units. Seven frames give 0.35 and eleven give
    // 0.55, one on either side of the rounding point.
    Tweens().Move(other.GetTransform(), {1.0f, 0.0f, 0.0f}, 1.0f, true).SetEase(Ease::Linear);
    Frames(7);
    EXPECT_EQ(other.GetTransform().Position().x, 0.0f) << "0.35 rounds down";
    Frames(4);
    EXPECT_EQ(other.GetTransform().Position().x, 1.0f) << "0.55 rounds up";
}

TEST_F(TweenFixture, DefaultEaseIsOutQuadAndDelayReadsTheStartLate) {
    object->GetTransform().SetLocalScale(glm::vec3(1.0f));
    Tweens().Scale(object->GetTransform(), 3.0f, 1.0f).SetDelay(0.5f);
    Frames(5);
    object->GetTransform().SetLocalScale(glm::vec3(2.0f));  // changed during the delay
    // Twenty frames in all make 1 s: 0.5 s of delay and 0.5 s of tween. Starting from 2 gives 2 +
    // 1 * 0.75 = 2.75; a start read when the tween was made would give 1 + 2 * 0.75 = 2.5.
    Frames(15);                                             // half way through the tween
    EXPECT_NEAR(object->GetTransform().LocalScale().x, 2.0f + 1.0f * 0.75f, 1e-4f);
}

struct EndCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table can capture nothing and get the handle
    // as their argument.
    void (*act)(TweenHandle&);
    float expectedX;  // where the object is after the action, moving 0 -> 10, half way
    // Counts OnComplete calls. It is separate from `awaited` because Complete(false) skips the
    // callback and yet reports Completed to awaiters.
    int completions;
    TweenEnd awaited;
};

TEST_F(TweenFixture, CompleteAndKillEndTheTweenAsAsked) {
    const EndCase cases[] = {
        {"complete", [](TweenHandle& t) { t.Complete(); }, 10.0f, 1, TweenEnd::Completed},
        {"complete without callbacks", [](TweenHandle& t) { t.Complete(false); }, 10.0f, 0,
         TweenEnd::Completed},
        {"kill", [](TweenHandle& t) { t.Kill(); }, 5.0f, 0, TweenEnd::Killed},
        {"kill completing", [](TweenHandle& t) { t.Kill(true); }, 10.0f, 1, TweenEnd::Completed},
        {"kill all", [](TweenHandle&) { Tweens().KillAll(); }, 5.0f, 0, TweenEnd::Killed},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one object, and the one before may have left it at 5 or 10.
        object->GetTransform().SetPosition(glm::vec3(0.0f));
        int completions = 0;
        TweenHandle t = Tweens()
                            .Move(object->GetTransform(), {10.0f, 0.0f, 0.0f}, 1.0f)
                            .SetEase(Ease::Linear)
                            .OnComplete([&completions] { ++completions; });
        std::optional<TweenEnd> awaited;
        Task<> waiting = Await(t, awaited);
        Frames(10, 0.05f);
        c.act(t);
        EXPECT_FALSE(t.IsActive());
        EXPECT_FALSE(t.IsPlaying());
        EXPECT_FLOAT_EQ(Position().x, c.expectedX);
        EXPECT_EQ(completions, c.completions);
        // Besides showing that the object stays put, these frames give the awaiter time to resume;
        // the test does not ask for it to happen inside the action.
        Frames(2);
        EXPECT_FLOAT_EQ(Position().x, c.expectedX) << "an ended tween moves nothing";
        ASSERT_TRUE(awaited.has_value()) << "awaiters wake however the tween ended";
        EXPECT_EQ(*awaited, c.awaited);
        t.Complete();  // stale handle: nothing
        EXPECT_EQ(completions, c.completions);
    }
}

TEST_F(TweenFixture, KillAllStopsEverythingWithoutCompleting) {
    GameObject& other = engine.CreateObject("other");
    int completions = 0;
    auto count = [&completions] { ++completions; };
    Tweens().Jump(object->GetTransform(), {0, 0, 5}, 1.0f, 1, 1.0f).OnComplete(count);
    Tweens().Scale(other.GetTransform(), 0.0f, 1.0f).SetUpdate(true).OnComplete(count);
    TweenSequence s = Tweens().Sequence();
    s.Append(Tweens().Move(other.GetTransform(), {1, 1, 1}, 1.0f).OnComplete(count));
    s.OnComplete(count);
    Frames(2);
    // The jump, the scale, the sequence and the move inside the sequence each count as one.
    EXPECT_EQ(Tweens().ActiveCount(), 4);
    Tweens().KillAll();
    EXPECT_EQ(Tweens().ActiveCount(), 0);
    EXPECT_FALSE(s.IsActive());
    // 1.5 s is longer than any of these tweens, so a survivor would have completed and been
    // counted.
    Frames(30);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenFixture, ScaledTweensHoldAtTimeScaleZeroAndUnscaledOnesRun) {
    GameObject& unscaled = engine.CreateObject("coin");
    Tweens().Move(object->GetTransform(), {1, 0, 0}, 0.5f).SetEase(Ease::Linear);
    Tweens().Move(unscaled.GetTransform(), {1, 0, 0}, 0.5f).SetEase(Ease::Linear).SetUpdate(true);
    GameObject& delayed = engine.CreateObject("delayed");
    Tweens().Move(delayed.GetTransform(), {1, 0, 0}, 0.1f).SetDelay(0.1f);
    // The length passed to Step is unscaled time. Five frames therefore advance the unscaled tween
    // by 0.25 s, half of its 0.5 s, while the other two gain nothing.
    engine.GetTime().SetTimeScale(0.0f);
    Frames(5);
    EXPECT_EQ(Position().x, 0.0f);
    EXPECT_EQ(delayed.GetTransform().Position().x, 0.0f) << "a delay is scaled time too";
    EXPECT_FLOAT_EQ(unscaled.GetTransform().Position().x, 0.5f);
    engine.GetTime().SetTimeScale(1.0f);
    // 0.5 s is just enough for the held move, which shows it lost no progress and gained none, and
    // more than the 0.2 s of delay and motion of the other.
    Frames(10);
    EXPECT_EQ(Position().x, 1.0f);
    EXPECT_EQ(delayed.GetTransform().Position().x, 1.0f);
}

TEST_F(TweenFixture, ATweenOfADestroyedObjectEndsSilently) {
    int completions = 0;
    TweenHandle t =
        Tweens().Jump(object->GetTransform(), {0, 0, 3}, 1.0f, 1, 0.25f).OnComplete([&completions] {
            ++completions;
        });
    std::optional<TweenEnd> awaited;
    Task<> waiting = Await(t, awaited);
    Frames(1);
    Destroy(object);
    // Twice the jump's 0.25 s, so a completion would have shown up by now. Position() must not be
    // called from here on, as it reads the destroyed object.
    Frames(10);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completions, 0);
    ASSERT_TRUE(awaited.has_value());
    EXPECT_EQ(*awaited, TweenEnd::Killed);
}

TEST_F(TweenFixture, MaterialFloatAnimatesAParameterAndRefusesMissingOnes) {
    auto fill = std::make_shared<Material>("fill");
    fill->DeclareFloat("_FillDistance", 50.0f);
    std::optional<TweenEnd> awaited;
    Task<> waiting = Await(
        Tweens().MaterialFloat(fill, "_FillDistance", 0.0f, 25.0f, 1.0f).SetEase(Ease::Linear),
        awaited);
    Frames(10);
    EXPECT_FLOAT_EQ(*fill->GetFloat("_FillDistance"), 12.5f);
    Frames(11);
    EXPECT_EQ(*fill->GetFloat("_FillDistance"), 25.0f);
    EXPECT_EQ(awaited, TweenEnd::Completed);

    LogCapture log;
    EXPECT_FALSE(Tweens().MaterialFloat(fill, "_Missing", 1.0f, 1.0f).IsActive());
    // The same request again: it is refused again, but the message is not repeated.
    EXPECT_FALSE(Tweens().MaterialFloat(fill, "_Missing", 1.0f, 1.0f).IsActive());
    EXPECT_EQ(log.Count("_Missing"), 1) << "logged once";
    EXPECT_FALSE(Tweens().MaterialFloat(nullptr, "_FillDistance", 1.0f, 1.0f).IsActive());
    EXPECT_TRUE(log.Contains("no material"));

    TweenHandle orphan = Tweens().MaterialFloat(fill, "_FillDistance", 0.0f, 1.0f);
    // Releases the test's own reference while the tween is running. The tween must not be what
    // keeps the material alive.
    fill.reset();
    Frames(2);
    EXPECT_FALSE(orphan.IsActive()) << "a freed material ends its tween";
}

TEST_F(TweenFixture, SequencePlacesPartsOnOneTimeline) {
    GameObject& other = engine.CreateObject("other");
    std::vector<int> order;
    TweenSequence s = Tweens().Sequence();
    // The timeline is: move and scale from 0 to 0.2 s, a gap until 0.3 s, the callback at 0.3 s,
    // then the last move, which waits until 0.4 s and ends at 0.6 s. Join starts its tween
    // together with the one appended before it.
    s.Append(Tweens().Move(object->GetTransform(), {1, 0, 0}, 0.2f).OnComplete([&order] {
         order.push_back(1);
     }))
        .Join(Tweens().Scale(other.GetTransform(), 2.0f, 0.2f))
        .AppendInterval(0.1f)
        .AppendCallback([&order] { order.push_back(2); })
        .Append(Tweens().Move(other.GetTransform(), {0, 0, 1}, 0.2f).SetDelay(0.1f));
    s.OnComplete([&order] { order.push_back(3); });
    Frames(4);  // 0.2 s: the first pair is done
    EXPECT_EQ(Position().x, 1.0f);
    EXPECT_EQ(other.GetTransform().LocalScale().x, 2.0f) << "joined: ran alongside";
    EXPECT_EQ(order, (std::vector<int>{1}));
    Frames(2);  // 0.3 s: the callback after the interval
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    Frames(1);  // 0.35 s: the last move is still in its own delay
    EXPECT_EQ(other.GetTransform().Position().z, 0.0f);
    Frames(5);
    EXPECT_EQ(other.GetTransform().Position().z, 1.0f);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenFixture, CompletingASequenceFinishesItsPartsAndItsPartsObeyIt) {
    std::vector<int> order;
    TweenSequence s = Tweens().Sequence();
    TweenHandle move = Tweens().Move(object->GetTransform(), {2, 0, 0}, 1.0f).OnComplete([&order] {
        order.push_back(1);
    });
    s.Append(move).AppendCallback([&order] { order.push_back(2); });
    s.OnComplete([&order] { order.push_back(3); });
    // One frame starts the sequence. The checks below depend on that, since parts can be added
    // only until then.
    Frames(1);
    LogCapture log;
    move.Kill();
    EXPECT_TRUE(move.IsActive()) << "a part is driven by its sequence alone";
    EXPECT_TRUE(log.Contains("inside a sequence"));
    s.Append(Tweens().Scale(object->GetTransform(), 0.0f, 1.0f));
    EXPECT_TRUE(log.Contains("before it starts"));

    // Only 0.05 s of the 1 s has run. Completing must still put the move at its end and run the
    // callbacks that lie ahead, in timeline order and before the sequence's own.
    s.Complete();
    EXPECT_EQ(Position().x, 2.0f);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenFixture, CallbacksMayEndTweensAndStartNewOnes) {
    // A completion that starts the next tween: the freed slot is reused safely.
    int hops = 0;
    // The function captures itself by reference so that it can hand itself on, and so it must stay
    // in scope while the tweens run. Three jumps of 0.1 s are made: the completions raise `hops`
    // to 1 and 2, which start another, and then to 3, which stops.
    std::function<void()> hop = [&] {
        if (++hops < 3) {
            Tweens().Jump(object->GetTransform(), Position(), 1.0f, 1, 0.1f).OnComplete(hop);
        }
    };
    Tweens().Jump(object->GetTransform(), Position(), 1.0f, 1, 0.1f).OnComplete(hop);
    // An update callback that kills its own tween.
    GameObject& other = engine.CreateObject("other");
    // Declared ahead of the tween because the callback captures it by reference and reads it only
    // on the first update, after the assignment.
    TweenHandle self;
    int steps = 0;
    self = Tweens().Move(other.GetTransform(), {1, 0, 0}, 1.0f).OnUpdate([&] {
        ++steps;
        self.Kill();
        // Started after the kill but inside the same callback, so the service has to cope with one
        // tween ending and another beginning in the middle of its update.
        Tweens().Scale(other.GetTransform(), 2.0f, 0.1f);
    });
    Frames(20);
    EXPECT_EQ(hops, 3);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(other.GetTransform().LocalScale().x, 2.0f);
    EXPECT_EQ(Tweens().ActiveCount(), 0);
}

TEST_F(TweenFixture, AnEndedHandleAnswersAwaitersAtOnce) {
    std::optional<TweenEnd> awaited;
    // No frame is stepped: an empty handle counts as killed, and the awaiter has its answer by the
    // time the call returns.
    Task<> waiting = Await(TweenHandle{}, awaited);
    EXPECT_EQ(awaited, TweenEnd::Killed);
}

}  // namespace
}  // namespace cf

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/TweenService.h"
#include "support/AllocationCounter.h"

namespace cf {
namespace {

TEST(TweenAllocation, StartingAndFinishingReservedTweensAllocatesNothing) {
    Engine engine;
    engine.Scenes().Register("Main", nullptr);
    engine.Scenes().LoadNow("Main", LoadSceneMode::Single);
    std::vector<GameObject*> cubes;
    for (int i = 0; i < 200; ++i) {
        cubes.push_back(&engine.CreateObject("cube"));
    }
    TweenService& tweens = Tweens();
    tweens.SetCapacity(3750, 1000);
    engine.Step(1.0f / 60.0f);  // first frame: anything the engine sets up once

    int completions = 0;
    AllocationCounter counter;
    counter.Start();
    for (int round = 0; round < 3; ++round) {
        for (GameObject* cube : cubes) {
            Transform& t = cube->GetTransform();
            tweens.Jump(t, t.Position(), 1.0f, 1, 0.25f).OnComplete([&completions] {
                ++completions;
            });
            tweens.Scale(t, 0.5f, 0.1f).SetDelay(0.05f);
        }
        TweenSequence s = tweens.Sequence();
        s.Append(tweens.Move(cubes[0]->GetTransform(), {1, 0, 0}, 0.1f))
            .AppendCallback([&completions] { ++completions; });
        tweens.Jump(cubes[1]->GetTransform(), {0, 0, 0}, 1.0f, 1, 0.25f).Complete();
        // Twenty frames of 1/60 s make about 0.33 s, longer than the 0.25 s jumps, so a round's
        // tweens are over before the next begins.
        for (int frame = 0; frame < 20; ++frame) {
            engine.Step(1.0f / 60.0f);
        }
    }
    EXPECT_EQ(counter.Stop(), 0);
    // Per round, 200 jumps and one sequence callback count; the jump finished by hand carries no
    // callback.
    EXPECT_EQ(completions, 3 * (200 + 1));
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

}  // namespace
}  // namespace cf

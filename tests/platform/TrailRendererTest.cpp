#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace cf {
namespace {

class TrailRendererTest : public ::testing::Test {
protected:
    TrailRendererTest() {
        engine.Scenes().Register("Main", nullptr);
        engine.Scenes().LoadNow("Main", LoadSceneMode::Single);
    }
    Engine engine;
};

TEST_F(TrailRendererTest, KeepsRecentPositionsSpacedByTheMinimumDistance) {
    GameObject& shot = engine.CreateObject("shot");
    auto& trail = shot.AddComponent<TrailRenderer>();
    trail.time = 0.3f;
    trail.minVertexDistance = 0.5f;
    for (float x : {0.0f, 0.2f, 0.6f, 1.0f, 1.2f}) {
        shot.GetTransform().SetPosition({x, 0, 0});
        engine.Step(0.05f);
    }
    ASSERT_EQ(trail.PointCount(), 3u);  // 0, 0.6 and 1.2
    EXPECT_EQ(trail.PositionAt(1).x, 0.6f);
    EXPECT_LT(trail.TimeAt(0), trail.TimeAt(2));

    RenderFrame frame;
    trail.AppendTo(frame);
    ASSERT_EQ(frame.trails.size(), 1u);
    EXPECT_EQ(frame.trails[0].pointCount, 3);

    for (int i = 0; i < 10; ++i) {
        engine.Step(0.05f);
    }
    EXPECT_EQ(trail.PointCount(), 1u) << "old points fade; standing still adds none";

    trail.Clear();
    shot.GetTransform().SetPosition({20, 0, 0});
    engine.Step(0.05f);
    ASSERT_EQ(trail.PointCount(), 1u);
    EXPECT_EQ(trail.PositionAt(0).x, 20.0f) << "no line from the old place";
}

TEST_F(TrailRendererTest, AutoDestructsAfterFadingOnceStill) {
    GameObject& streak = engine.CreateObject("streak");
    auto& trail = streak.AddComponent<TrailRenderer>();
    trail.time = 0.2f;
    for (float x : {0.0f, 1.0f, 2.0f}) {
        streak.GetTransform().SetPosition({x, 0, 0});
        engine.Step(0.05f);
    }
    trail.autoDestruct = true;
    engine.Step(0.05f);
    EXPECT_NE(engine.FindObject("streak"), nullptr) << "still showing its streak";
    // A further 0.3 s exceeds the 0.2 s lifetime.
    for (int i = 0; i < 6; ++i) {
        engine.Step(0.05f);
    }
    EXPECT_EQ(engine.FindObject("streak"), nullptr);
}

}  // namespace
}  // namespace cf

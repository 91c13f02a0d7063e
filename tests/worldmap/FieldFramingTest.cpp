#include <gtest/gtest.h>

#include <algorithm>

#include "WorldMapFixture.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Input.h"
#include "platform/scene/VirtualCamera.h"
#include "worldmap/FieldFraming.h"

namespace cf::test {
namespace {

class FieldFramingTest : public ::testing::Test, public WorldMapLevel {};

TEST_F(FieldFramingTest, TheBoxFillsTheScreenBelowTheBandAtEveryAspect) {
    const FieldFramingSettings settings{.boxMin = {-3.0f, -2.0f, -4.0f},
                                        .boxMax = {5.0f, 0.5f, 9.0f},
                                        .topReserve = 176.0f,
                                        .margin = 8.0f};
    GameObject& object = engine.CreateObject("CM InGame");
    object.GetTransform().SetEulerAngles({58.0f, 0.0f, 0.0f});
    object.AddComponent<VirtualCamera>().fieldOfView = 60.0f;
    FieldFraming& framing = object.AddComponent<FieldFraming>(settings);
    // A camera on the same object measures where the box lands on screen.
    Camera& camera = object.AddComponent<Camera>();

    for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1080, 2400),
                                  glm::ivec2(960, 540), glm::ivec2(2400, 1080)}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        // Framing and measuring get the same size; otherwise the corners would be judged against
        // another screen.
        engine.GetInput().SetScreenSize(size);
        framing.Frame(glm::vec2(size));
        // Band and margin are meant for a 540 by 960 screen and scale by the smaller ratio. 1080 x
        // 2400 gives min(2, 2.5) = 2, so the margin is 16 pixels and the box may start at 184 * 2
        // = 368.
        const float unit = std::min(size.x / 540.0f, size.y / 960.0f);
        glm::vec2 low(1e9f);
        glm::vec2 high(-1e9f);
        // The three low bits of i choose the x, y and z sides, which gives all eight corners.
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner{(i & 1) ? settings.boxMax.x : settings.boxMin.x,
                                   (i & 2) ? settings.boxMax.y : settings.boxMin.y,
                                   (i & 4) ? settings.boxMax.z : settings.boxMin.z};
            const glm::vec3 p = camera.WorldToScreenPoint(corner);
            // A point behind the camera has no meaningful place on the screen.
            ASSERT_GT(p.z, 0.0f);
            low = glm::min(low, glm::vec2(p));
            high = glm::max(high, glm::vec2(p));
        }
        const float margin = 8.0f * unit;
        EXPECT_GE(low.x, margin - 0.5f);
        EXPECT_LE(high.x, size.x - margin + 0.5f);
        // Screen y grows downwards, so the top band limits the low side.
        EXPECT_GE(low.y, (176.0f + 8.0f) * unit - 0.5f);
        EXPECT_LE(high.y, size.y - margin + 0.5f);
        // As large as it fits: it touches the sides or the band and the bottom.
        const bool fillsWidth = low.x < margin + 1.0f && high.x > size.x - margin - 1.0f;
        // At 540 x 960 the free height is 960 - 192 = 768, where 192 is the band and two margins.
        const bool fillsHeight = high.y - low.y > size.y - (176.0f + 16.0f) * unit - 1.0f;
        EXPECT_TRUE(fillsWidth || fillsHeight);
    }
}

}  // namespace
}  // namespace cf::test

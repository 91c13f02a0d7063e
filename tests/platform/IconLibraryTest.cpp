#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/RenderFrame.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/IconLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace cf {
namespace {

TEST(IconLibraryTest, ShapesFitTheSquareInTheMiddleOfTheRectAndTakeTheTint) {
    IconLibrary icons;
    icons.Add("Target", {{.shape = UiShape::Ring,
                          .center = {0.5f, 0.5f},
                          .size = {1.0f, 1.0f},
                          .rounding = 0.1f,
                          .color = {1.0f, 1.0f, 1.0f, 0.5f}},
                         {.center = {0.25f, 0.75f}, .size = {0.5f, 0.5f}, .rotation = 90.0f}});
    RenderFrame frame;
    // A wide rect: the icon takes the 100 px square in its middle.
    EXPECT_TRUE(icons.AppendTo(frame, "Target", {{0, 0}, {300, 100}}, {1.0f, 0.5f, 0.0f, 1.0f}));
    EXPECT_FALSE(icons.AppendTo(frame, "Missing", {{0, 0}, {300, 100}}, glm::vec4(1.0f)));
    // The unknown name returned false and added nothing, so these are the two shapes of the known
    // icon.
    ASSERT_EQ(frame.ui.size(), 2u);
    const UiItem& ring = frame.ui[0];
    EXPECT_EQ(ring.shape, UiShape::Ring);
    EXPECT_EQ(ring.position, glm::vec2(100, 0));
    EXPECT_EQ(ring.size, glm::vec2(100, 100));
    EXPECT_FLOAT_EQ(ring.lineWidth, 10.0f);
    EXPECT_EQ(ring.color, glm::vec4(1.0f, 0.5f, 0.0f, 0.5f));
    const UiItem& box = frame.ui[1];
    // The centre (0.25, 0.75) lands at (125, 75); taking off half of the 50 px size gives (100,
    // 50). The rotation goes from degrees to radians and leaves position and size alone.
    EXPECT_EQ(box.position, glm::vec2(100, 50));
    EXPECT_EQ(box.size, glm::vec2(50, 50));
    EXPECT_NEAR(box.rotation, 1.5708f, 1e-4f);
}

TEST(IconLibraryTest, AnImageWithAKnownSpriteDrawsItsIconInsteadOfItsRect) {
    Engine engine;
    engine.Scenes().Register("Main", nullptr);
    engine.Scenes().LoadNow("Main", LoadSceneMode::Single);
    engine.GetService<IconLibrary>().Add("Dot", {{.size = {0.5f, 0.5f}}, {.size = {0.2f, 0.2f}}});
    GameObject& canvas = engine.CreateObject("Canvas");
    // Without screen scaling the sizes below can be compared in plain pixels.
    canvas.AddComponent<Canvas>().scaleMode = CanvasScaleMode::ConstantPixelSize;
    for (const char* sprite : {"Dot", "Unknown", ""}) {
        GameObject& o = engine.CreateObject(sprite, &canvas);
        o.AddComponent<UiRect>();
        o.AddComponent<Image>().sprite = sprite;
    }
    RenderFrame frame;
    Ui().AppendTo(frame);
    // Two shapes for the icon, then a plain rect each for the unknown and the empty sprite.
    ASSERT_EQ(frame.ui.size(), 4u);
    EXPECT_EQ(frame.ui[0].size, glm::vec2(50, 50));
    EXPECT_EQ(frame.ui[1].size, glm::vec2(20, 20));
    EXPECT_EQ(frame.ui[2].size, glm::vec2(100, 100));
    EXPECT_EQ(frame.ui[3].size, glm::vec2(100, 100));
}

}  // namespace
}  // namespace cf

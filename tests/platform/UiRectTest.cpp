#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRect.h"

namespace cf {
namespace {

class UiRectTest : public ::testing::Test {
protected:
    UiRectTest() {
        engine.Scenes().Register("Main", nullptr);
        engine.Scenes().LoadNow("Main", LoadSceneMode::Single);
        canvasObject.AddComponent<Canvas>();
    }

    // Both anchors are the same point, so `size` is the whole size in canvas units and `position`
    // the offset of the pivot from that point. The pivot keeps its default, the centre, until a
    // test changes it.
    UiRect& AddRect(const char* name, GameObject* parent, glm::vec2 anchor, glm::vec2 size,
                    glm::vec2 position = glm::vec2(0.0f)) {
        GameObject& o = engine.CreateObject(name, parent);
        UiRect& r = o.AddComponent<UiRect>();
        r.anchorMin = anchor;
        r.anchorMax = anchor;
        r.sizeDelta = size;
        r.anchoredPosition = position;
        return r;
    }

    static void ExpectRect(const UiPixelRect& r, glm::vec2 min, glm::vec2 max) {
        EXPECT_NEAR(r.min.x, min.x, 1e-3f);
        EXPECT_NEAR(r.min.y, min.y, 1e-3f);
        EXPECT_NEAR(r.max.x, max.x, 1e-3f);
        EXPECT_NEAR(r.max.y, max.y, 1e-3f);
    }

    Engine engine;
    // Must come after `engine`, which its initialiser uses.
    GameObject& canvasObject = engine.CreateObject("Canvas");
};

TEST_F(UiRectTest, CanvasUnitsScaleWithTheScreen) {
    struct Case {
        glm::ivec2 screen;
        float scale;
    };
    // Width and height blended half and half on a log scale: 2x wider alone gives sqrt(2).
    const Case cases[] = {
        {{540, 960}, 1.0f}, {{1080, 1920}, 2.0f}, {{1080, 960}, 1.41421f}, {{270, 480}, 0.5f}};
    UiRect& r = AddRect("r", &canvasObject, {0.5f, 0.5f}, {100.0f, 50.0f}, {10.0f, 20.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        engine.GetInput().SetScreenSize(c.screen);
        // At 1080 x 1920 the scale is 2: the centre is (540 + 20, 960 + 40) = (560, 1000) and the
        // half size (100, 50), which gives x from 460 to 660 and y from 950 to 1050.
        const glm::vec2 centre = glm::vec2(c.screen) * 0.5f + glm::vec2(10.0f, 20.0f) * c.scale;
        const glm::vec2 half = glm::vec2(50.0f, 25.0f) * c.scale;
        ExpectRect(r.PixelRect(), centre - half, centre + half);
    }
}

TEST_F(UiRectTest, AnExpandingCanvasKeepsItsReferenceBoxWhole) {
    canvasObject.GetComponent<Canvas>()->scaleMode = CanvasScaleMode::Expand;
    // Corners of the 540 x 960 reference box, anchored at the middle.
    UiRect& topLeft = AddRect("topLeft", &canvasObject, {0.5f, 0.5f}, {0.0f, 0.0f}, {-270, -480});
    UiRect& bottomRight =
        AddRect("bottomRight", &canvasObject, {0.5f, 0.5f}, {0.0f, 0.0f}, {270, 480});
    struct Case {
        glm::ivec2 screen;
        float scale;
    };
    // The smaller of width / 540 and height / 960 wins. For 1080 x 2400 that is min(2, 2.5) = 2,
    // and for 960 x 540 it is min(1.78, 0.5625) = 0.5625.
    const Case cases[] = {
        {{540, 960}, 1.0f}, {{1080, 2400}, 2.0f}, {{960, 540}, 0.5625f}, {{1000, 1000}, 1.04167f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        engine.GetInput().SetScreenSize(c.screen);
        EXPECT_NEAR(UiRect::ScaleOf(canvasObject).x, c.scale, 1e-4f);
        // The two rects have no size, so their screen positions are the very corners of the
        // reference box.
        const glm::vec2 low = topLeft.ScreenPosition();
        const glm::vec2 high = bottomRight.ScreenPosition();
        EXPECT_GE(std::min(low.x, low.y), -1e-3f);
        EXPECT_LE(high.x, static_cast<float>(c.screen.x) + 1e-3f);
        EXPECT_LE(high.y, static_cast<float>(c.screen.y) + 1e-3f);
    }
}

TEST_F(UiRectTest, ALandscapeScreenUsesTheWideBoxAndTheWidePlacement) {
    Canvas& canvas = *canvasObject.GetComponent<Canvas>();
    canvas.scaleMode = CanvasScaleMode::Expand;
    canvas.wideResolution = {960.0f, 540.0f};
    // Top centre upright; in landscape at the box's left edge, moved by its animation in both.
    UiRect& r = AddRect("r", &canvasObject, {0.5f, 0.0f}, {100.0f, 40.0f}, {0.0f, 30.0f});
    r.wide = UiRect::WidePlacement{.anchorMin = {0.5f, 0.5f},
                                   .anchorMax = {0.5f, 0.5f},
                                   .pivot = {0.0f, 0.5f},
                                   .shift = {-480.0f, -30.0f},
                                   .sizeDelta = {200.0f, 40.0f}};
    r.anchoredPosition += glm::vec2(10.0f, 0.0f);
    engine.GetInput().SetScreenSize({540, 960});
    ExpectRect(r.PixelRect(), {230.0f, 10.0f}, {330.0f, 50.0f});
    // 1920 x 1080 keeps the 960 x 540 box whole at 2 pixels a unit (the upright box would
    // give 1.125); the box's left edge is 320 pixels in.
    engine.GetInput().SetScreenSize({1920, 1080});
    EXPECT_TRUE(canvas.IsWideFor({1920.0f, 1080.0f}));
    EXPECT_FLOAT_EQ(UiRect::ScaleOf(canvasObject).x, 2.0f);
    ExpectRect(r.PixelRect(), {20.0f, 500.0f}, {420.0f, 580.0f});
    EXPECT_EQ(r.ScreenPosition(), glm::vec2(20.0f, 540.0f));
    // Without a wide box the same screen keeps the upright placement.
    canvas.wideResolution = glm::vec2(0.0f);
    EXPECT_FALSE(canvas.IsWideFor({1920.0f, 1080.0f}));
    EXPECT_FLOAT_EQ(UiRect::ScaleOf(canvasObject).x, 1.125f);
}

TEST_F(UiRectTest, StretchedAnchorsPivotAndParentScaleCompose) {
    engine.GetInput().SetScreenSize({1080, 1920});  // 2 pixels per canvas unit
    UiRect& panel = AddRect("panel", &canvasObject, {0.0f, 0.0f}, {200.0f, 100.0f});
    // Puts the corner on the anchor so that scaling grows the panel away from (0, 0). Its 200 x
    // 100 units become 800 x 400 pixels: twice for the canvas, twice for its own scale.
    panel.pivot = {0.0f, 0.0f};
    panel.GetGameObject().GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    ExpectRect(panel.PixelRect(), {0.0f, 0.0f}, {800.0f, 400.0f});

    // Stretched over the panel's bottom half, inset by 10 units each side: the panel's scale
    // doubles the inset too.
    GameObject& barObject = engine.CreateObject("bar", &panel.GetGameObject());
    UiRect& bar = barObject.AddComponent<UiRect>();
    bar.anchorMin = {0.0f, 0.5f};
    bar.anchorMax = {1.0f, 1.0f};
    // On stretched anchors the size is added to the anchored span: 200 x 50 units less 20 each way
    // is 180 x 30, or 720 x 120 pixels at 4 pixels per unit, centred on (400, 300).
    bar.sizeDelta = {-20.0f, -20.0f};
    ExpectRect(bar.PixelRect(), {40.0f, 240.0f}, {760.0f, 360.0f});

    // An object without a rect covers its parent's rect.
    GameObject& plain = engine.CreateObject("plain", &barObject);
    ExpectRect(UiRect::PixelRectOf(plain), {40.0f, 240.0f}, {760.0f, 360.0f});
}

TEST_F(UiRectTest, SetScreenPositionPutsThePivotOnThePixel) {
    engine.GetInput().SetScreenSize({1080, 1920});
    UiRect& panel = AddRect("panel", &canvasObject, {0.25f, 0.75f}, {300.0f, 300.0f});
    UiRect& coin = AddRect("coin", &panel.GetGameObject(), {1.0f, 0.0f}, {40.0f, 40.0f});
    coin.pivot = {0.0f, 1.0f};
    // The panel covers (-30, 1140) to (570, 1740), which puts the coin's anchor at (570, 1140).
    // Reaching (100, 1700) takes an offset of (-235, 280) canvas units, so parent, anchor and
    // scale all have to be undone.
    coin.SetScreenPosition({100.0f, 1700.0f});
    EXPECT_NEAR(coin.ScreenPosition().x, 100.0f, 1e-3f);
    EXPECT_NEAR(coin.ScreenPosition().y, 1700.0f, 1e-3f);
    // The pivot is the lower left corner, so the 80 pixel square extends right and up from the
    // point.
    ExpectRect(coin.PixelRect(), {100.0f, 1620.0f}, {180.0f, 1700.0f});
}

TEST_F(UiRectTest, SliderStretchesItsFillToTheValue) {
    UiRect& track = AddRect("track", &canvasObject, {0.0f, 0.0f}, {400.0f, 20.0f});
    track.pivot = {0.0f, 0.0f};
    GameObject& fillObject = engine.CreateObject("fill", &track.GetGameObject());
    UiRect& fill = fillObject.AddComponent<UiRect>();
    fill.StretchToParent();
    Slider& slider = track.GetGameObject().AddComponent<Slider>();
    slider.SetFillRect(&fill);
    EXPECT_FLOAT_EQ(fill.PixelRect().Size().x, 0.0f) << "a new slider shows 0";

    // Values outside 0 to 1 are clamped: 1.5 fills all 400 units and -1 none.
    const std::pair<float, float> cases[] = {{0.25f, 100.0f}, {1.5f, 400.0f}, {-1.0f, 0.0f}};
    for (auto [value, width] : cases) {
        slider.SetValue(value);
        EXPECT_FLOAT_EQ(fill.PixelRect().Size().x, width) << value;
        EXPECT_FLOAT_EQ(fill.PixelRect().min.x, 0.0f);
    }
}

TEST_F(UiRectTest, HorizontalLayoutLinesUpActiveChildren) {
    UiRect& row = AddRect("row", &canvasObject, {0.0f, 0.0f}, {500.0f, 100.0f});
    row.pivot = {0.0f, 0.0f};
    auto& layout = row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    layout.spacing = 10.0f;
    layout.padding.left = 20.0f;
    layout.childAlignment = ChildAlignment::Center;
    GameObject& rowObject = row.GetGameObject();
    UiRect& a = AddRect("a", &rowObject, {0.5f, 0.5f}, {100.0f, 40.0f});
    UiRect& hidden = AddRect("hidden", &rowObject, {0.5f, 0.5f}, {1000.0f, 40.0f});
    // Takes neither width nor spacing in the row; its 1000 units would otherwise push the others
    // far out of place.
    hidden.GetGameObject().SetActive(false);
    UiRect& b = AddRect("b", &rowObject, {0.5f, 0.5f}, {50.0f, 60.0f});
    // An off-centre pivot shows that the layout places the rect itself, not its pivot: `b` still
    // sits between its neighbours and is centred vertically.
    b.pivot = {1.0f, 0.0f};
    UiRect& c = AddRect("c", &rowObject, {0.5f, 0.5f}, {100.0f, 20.0f});

    // The layout runs within the frame.
    engine.Step(1.0f / 60.0f);

    // Row of 100 + 10 + 50 + 10 + 100 = 270 centred in 480 units after the left padding.
    ExpectRect(a.PixelRect(), {125.0f, 30.0f}, {225.0f, 70.0f});
    ExpectRect(b.PixelRect(), {235.0f, 20.0f}, {285.0f, 80.0f});
    ExpectRect(c.PixelRect(), {295.0f, 40.0f}, {395.0f, 60.0f});
}

}  // namespace
}  // namespace cf

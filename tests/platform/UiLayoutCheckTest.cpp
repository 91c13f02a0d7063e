#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayoutCheck.h"
#include "platform/ui/UiRect.h"

namespace cf {
namespace {

/// A 200 x 100 screen with one canvas whose units are pixels.
class UiLayoutCheckTest : public ::testing::Test {
protected:
    UiLayoutCheckTest() {
        engine.Scenes().Register("Main", nullptr);
        engine.Scenes().LoadNow("Main", LoadSceneMode::Single);
        engine.GetInput().SetScreenSize({200, 100});
        Canvas& canvas = engine.CreateObject("Canvas").AddComponent<Canvas>();
        canvas.scaleMode = CanvasScaleMode::ConstantPixelSize;
        root = &canvas.GetGameObject();
    }

    /// An image over [min, max) of the safe area, a button when `pressable`.
    GameObject& Add(const char* name, GameObject& parent, glm::vec2 min, glm::vec2 max,
                    bool pressable) {
        GameObject& o = engine.CreateObject(name, &parent);
        UiRect& r = o.AddComponent<UiRect>();
        r.anchorMin = r.anchorMax = r.pivot = glm::vec2(0.0f);
        r.anchoredPosition = min;
        r.sizeDelta = max - min;
        o.AddComponent<Image>();
        if (pressable) {
            o.AddComponent<Button>();
        }
        return o;
    }

    std::vector<std::string> Faults() {
        std::vector<std::string> out;
        for (const UiLayoutFault& f : FindLayoutFaults()) {
            out.push_back(f.widget + " " + f.problem);
        }
        return out;
    }

    Engine engine;
    GameObject* root = nullptr;
};

TEST_F(UiLayoutCheckTest, ReportsWidgetsOffTheSafeAreaOverlappingOrCovered) {
    GameObject& inner = Add("Fits", *root, {0, 0}, {40, 40}, true);
    Add("Label", inner, {5, 5}, {35, 35}, false);    // its own parts cover nothing
    Add("Nested", inner, {10, 10}, {30, 30}, true);  // a widget inside a widget is no clash
    Add("Beyond", *root, {170, 0}, {212, 40}, true);
    Add("Left", *root, {50, 50}, {90, 90}, true);
    Add("Right", *root, {80, 50}, {120, 90}, true);
    Add("Covered", *root, {130, 50}, {160, 90}, true);
    Add("Hint", *root, {150, 80}, {190, 100}, false).GetComponent<Image>()->raycastTarget = false;
    Add("Hidden", *root, {0, 0}, {0, 0}, true);  // shrunk away by its animation
    Add("BehindPanel", *root, {130, 0}, {160, 30}, true);
    Add("Backdrop", *root, {125, 0}, {165, 35}, false);  // catches the pointer: out of play

    EXPECT_EQ(Faults(), (std::vector<std::string>{
                            "Beyond reaches 12 px past the right of the safe area",
                            "Left overlaps Right",
                            "Right overlaps Left",
                            "Covered lies under Hint",
                        }));
}

TEST_F(UiLayoutCheckTest, ANotchMovesTheCanvasAndItsEdges) {
    Add("TopLeft", *root, {0, 0}, {40, 20}, true);
    EXPECT_TRUE(Faults().empty());
    // The canvas follows the safe area, so the button moves below the notch with it...
    engine.GetInput().SetSafeInsets({0, 30, 0, 0});
    EXPECT_TRUE(Faults().empty());
    EXPECT_EQ(UiRect::PixelRectOf(*root).min, glm::vec2(0, 30));
    // A backdrop still covers the notch.
    GameObject& backdrop = engine.CreateObject("Backdrop", root);
    backdrop.AddComponent<UiRect>().coverScreen = true;
    EXPECT_EQ(UiRect::PixelRectOf(backdrop).min, glm::vec2(0, 0));
    EXPECT_EQ(UiRect::PixelRectOf(backdrop).max, glm::vec2(200, 100));
    // ...and a rect sized past the safe area's bottom is reported against it.
    Add("Tall", *root, {60, 0}, {80, 80}, true);
    EXPECT_EQ(Faults(),
              (std::vector<std::string>{"Tall reaches 10 px past the bottom of the safe area"}));
}

TEST_F(UiLayoutCheckTest, ReportsTextsTooSmallToReadOrCutByTheEdge) {
    const auto text = [&](const char* name, glm::vec2 min, glm::vec2 max, float size,
                          std::string words) {
        GameObject& o = engine.CreateObject(name, root);
        UiRect& r = o.AddComponent<UiRect>();
        r.anchorMin = r.anchorMax = r.pivot = glm::vec2(0.0f);
        r.anchoredPosition = min;
        r.sizeDelta = max - min;
        Text& t = o.AddComponent<Text>();
        t.fontSize = size;
        t.text = std::move(words);
    };
    text("Readable", {0, 0}, {100, 20}, 12.0f, "fine");
    text("Small", {0, 30}, {100, 50}, 11.5f, "tiny");
    text("Cut", {150, 30}, {230, 50}, 14.0f, "half off");
    text("Away", {300, 30}, {380, 50}, 8.0f, "slid off screen");  // not shown: not read
    text("Empty", {0, 60}, {100, 80}, 8.0f, "");
    std::vector<std::string> faults;
    for (const UiLayoutFault& f : FindTextFaults(12.0f)) {
        faults.push_back(f.widget + " " + f.problem);
    }
    EXPECT_EQ(faults, (std::vector<std::string>{
                          "Small 'tiny' draws at 11.5 px, under 12.0 px",
                          "Cut 'half off' reaches 30 px past the right of the safe area",
                      }));
    // A device with 2 screen pixels per CSS pixel asks for twice the pixels.
    EXPECT_EQ(FindTextFaults(24.0f).size(), 3u);
}

}  // namespace
}  // namespace cf

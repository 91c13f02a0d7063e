#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/RenderFrame.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace cf {
namespace {

/// A canvas at the reference resolution, so canvas units are pixels.
class UiSystemTest : public ::testing::Test {
protected:
    UiSystemTest() {
        engine.Scenes().Register("Main", nullptr);
        engine.Scenes().LoadNow("Main", LoadSceneMode::Single);
    }

    // Canvases with equal sort order rank by creation, so the order of these calls matters to the
    // tests.
    Canvas& AddCanvas(const char* name, int sortOrder = 0) {
        Canvas& c = engine.CreateObject(name).AddComponent<Canvas>();
        c.sortOrder = sortOrder;
        return c;
    }

    /// An object with an image covering the pixels [min, max).
    GameObject& AddPanel(const char* name, GameObject& parent, glm::vec2 min, glm::vec2 max) {
        GameObject& o = engine.CreateObject(name, &parent);
        UiRect& r = o.AddComponent<UiRect>();
        // With anchors and pivot at zero, anchoredPosition is the offset of the low corner from
        // the parent's low corner, and sizeDelta is the whole size.
        r.anchorMin = r.anchorMax = r.pivot = glm::vec2(0.0f);
        r.anchoredPosition = min;
        r.sizeDelta = max - min;
        o.AddComponent<Image>();
        return o;
    }

    Button& AddButton(const char* name, GameObject& parent, glm::vec2 min, glm::vec2 max) {
        Button& b = AddPanel(name, parent, min, max).AddComponent<Button>();
        // The callback keeps the bare `name` pointer, so pass a string literal or something else
        // that lives as long as the button. The subscription is stored for the whole test, and
        // this listener comes first, ahead of those a test adds later.
        listening.push_back(b.onClick.Subscribe([this, name] { log.push_back(name); }));
        return b;
    }

    Engine engine;
    std::vector<std::string> log;
    // Declared after `engine` and `log`, and so destroyed before them: the subscriptions are gone
    // by the time the buttons and the log they write to go away.
    std::vector<Subscription> listening;
};

TEST_F(UiSystemTest, PressReachesOnlyTheTopMostWidget) {
    GameObject& low = AddCanvas("Low", 5).GetGameObject();
    GameObject& high = AddCanvas("High", 10).GetGameObject();
    GameObject& later = AddCanvas("Later", 5).GetGameObject();
    AddButton("underHigh", low, {0, 0}, {100, 100});
    AddButton("high", high, {0, 0}, {100, 100});
    AddButton("first", low, {200, 0}, {300, 100});
    AddButton("sibling", low, {250, 0}, {300, 100});
    // Overlaps both `first` and `sibling` at x = 290, where all three compete for the press.
    AddButton("laterCanvas", later, {280, 0}, {300, 100});
    Button& parentButton = AddButton("parent", low, {0, 200}, {100, 300});
    AddPanel("label", parentButton.GetGameObject(), {10, 210}, {90, 290}).AddComponent<Text>();
    AddButton("covered", low, {0, 400}, {100, 500});
    // Covers only the left half of the button, so the same button can be tried both under it, at x
    // = 25, and beside it, at x = 75.
    AddPanel("cover", low, {0, 400}, {50, 500});
    Button& dull = AddButton("dull", low, {0, 600}, {100, 700});
    dull.interactable = false;
    AddButton("seeThrough", low, {0, 800}, {100, 900});
    AddPanel("glass", low, {0, 800}, {100, 900}).GetComponent<Image>()->raycastTarget = false;

    struct Case {
        glm::vec2 pixel;
        const char* clicked;  // nullptr: nothing
    };
    const Case cases[] = {
        {{50, 50}, "high"},          // higher sort order wins over the other canvas
        {{220, 50}, "first"},        //
        {{260, 50}, "sibling"},      // later sibling on top
        {{290, 50}, "laterCanvas"},  // same sort order: later in the hierarchy on top
        {{50, 250}, "parent"},       // the label's image bubbles up to its button
        {{25, 450}, nullptr},        // a plain image over a button takes the press
        {{75, 450}, "covered"},      //
        {{50, 650}, nullptr},        // not interactable
        {{50, 850}, "seeThrough"},   // an image that is no raycast target lets it through
        {{400, 850}, nullptr},       // empty screen
    };
    for (const Case& c : cases) {
        // The log is shared by the cases; without this, earlier clicks would be counted again.
        log.clear();
        Ui().Press(c.pixel);
        const std::vector<std::string> expected =
            c.clicked ? std::vector<std::string>{c.clicked} : std::vector<std::string>{};
        EXPECT_EQ(log, expected) << c.pixel.x << "," << c.pixel.y;
    }

    EXPECT_TRUE(Ui().IsPointerOverUi({25, 450}));
    EXPECT_TRUE(Ui().IsPointerOverUi({50, 650})) << "a dull button still catches the pointer";
    EXPECT_FALSE(Ui().IsPointerOverUi({400, 850}));
    high.SetActive(false);
    log.clear();
    // The same pixel went to `high` in the first case; with that canvas off, the button below it
    // gets the press.
    Ui().Press({50, 50});
    EXPECT_EQ(log, std::vector<std::string>{"underHigh"}) << "an inactive canvas is not hit";
}

TEST_F(UiSystemTest, DrawOrderFollowsSortOrderThenHierarchy) {
    // Created first but given the higher sort order, so `t` must come out last even though its
    // canvas is earlier in the hierarchy.
    GameObject& top = AddCanvas("Top", 1).GetGameObject();
    GameObject& base = AddCanvas("Base", 0).GetGameObject();
    GameObject& a = AddPanel("a", base, {0, 0}, {10, 10});
    AddPanel("a1", a, {0, 0}, {10, 10});
    // A disabled image is left out of both the draw order and the frame.
    AddPanel("b", base, {0, 0}, {10, 10}).GetComponent<Image>()->SetEnabled(false);
    AddPanel("c", base, {0, 0}, {10, 10});
    AddPanel("t", top, {0, 0}, {10, 10});

    std::vector<std::string> order;
    for (UiGraphic* g : Ui().GraphicsInDrawOrder()) {
        order.push_back(g->GetGameObject().Name());
    }
    // A parent comes before its children, and its whole subtree before its next sibling: `a`,
    // `a1`, then `c`.
    EXPECT_EQ(order, (std::vector<std::string>{"a", "a1", "c", "t"}));

    RenderFrame frame;
    Ui().AppendTo(frame);
    ASSERT_EQ(frame.ui.size(), 4u);
    EXPECT_EQ(frame.ui[0].kind, UiItemKind::Image);
}

TEST_F(UiSystemTest, ListenersRunInTheOrderTheyWereAdded) {
    GameObject& canvas = AddCanvas("Canvas").GetGameObject();
    Button& button = AddButton("b", canvas, {0, 0}, {10, 10});
    // Held in named locals so that the subscriptions last until the presses below.
    const Subscription second = button.onClick.Subscribe([this] { log.push_back("second"); });
    const Subscription third = button.onClick.Subscribe([this] { log.push_back("third"); });
    Ui().Press({5, 5});
    EXPECT_EQ(log, (std::vector<std::string>{"b", "second", "third"}));

    log.clear();
    Toggle& toggle = AddPanel("t", canvas, {20, 0}, {30, 10}).AddComponent<Toggle>();
    const Subscription firstToggle =
        toggle.onValueChanged.Subscribe([this](bool on) { log.push_back(on ? "1:on" : "1:off"); });
    const Subscription secondToggle =
        toggle.onValueChanged.Subscribe([this](bool on) { log.push_back(on ? "2:on" : "2:off"); });
    // Two presses switch the toggle on and off again. Both listeners hear of the first change
    // before either hears of the second.
    Ui().Press({25, 5});
    Ui().Press({25, 5});
    toggle.SetIsOn(false);  // already off: no listener runs
    // Changes the state, as the last check shows, but adds nothing to the log.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_EQ(log, (std::vector<std::string>{"1:on", "2:on", "1:off", "2:off"}));
    EXPECT_TRUE(toggle.IsOn());
}

TEST_F(UiSystemTest, ToggleGroupKeepsOneOnAndShowsGraphics) {
    GameObject& canvas = AddCanvas("Canvas").GetGameObject();
    ToggleGroup& group = canvas.AddComponent<ToggleGroup>();
    Toggle& red = AddPanel("red", canvas, {0, 0}, {10, 10}).AddComponent<Toggle>();
    Toggle& blue = AddPanel("blue", canvas, {20, 0}, {30, 10}).AddComponent<Toggle>();
    GameObject& redOn = engine.CreateObject("redOn", &red.GetGameObject());
    GameObject& redOff = engine.CreateObject("redOff", &red.GetGameObject());
    red.SetGraphics(&redOn, &redOff);
    for (Toggle* t : {&red, &blue}) {
        t->SetGroup(&group);
        // `t` is captured by value because the loop variable is gone when the callback runs; each
        // listener has to keep its own toggle.
        listening.push_back(t->onValueChanged.Subscribe([this, t](bool on) {
            log.push_back(t->GetGameObject().Name() + (on ? ":on" : ":off"));
        }));
    }
    // Joining a group turns nothing on: both toggles start off, and the graphics show it before
    // any press.
    EXPECT_FALSE(redOn.ActiveSelf());
    EXPECT_TRUE(redOff.ActiveSelf());

    Ui().Press({5, 5});
    EXPECT_TRUE(redOn.ActiveSelf());
    EXPECT_FALSE(redOff.ActiveSelf());
    // The press changes nothing, so no listener runs and the log gains no entry.
    Ui().Press({5, 5});  // the group's only "on" toggle stays on
    // Turning blue on makes the group turn red off, and red's listener runs before blue's.
    Ui().Press({25, 5});
    EXPECT_EQ(log, (std::vector<std::string>{"red:on", "red:off", "blue:on"}));
    EXPECT_FALSE(red.IsOn());
    EXPECT_FALSE(redOn.ActiveSelf());

    // With this set, pressing the one toggle that is on may leave the group with none.
    group.allowSwitchOff = true;
    Ui().Press({25, 5});
    EXPECT_FALSE(group.AnyTogglesOn());

    // State changed while hidden shows when the screen comes back.
    canvas.SetActive(false);
    // Set silently and while inactive, so neither a listener nor a visible change can bring the
    // graphics up to date; they still have to match the state once the canvas is back.
    red.SetIsOnWithoutNotify(true);
    canvas.SetActive(true);
    // Looks at the parents too, so it also shows that the canvas is active again.
    EXPECT_TRUE(redOn.ActiveInHierarchy());
    EXPECT_FALSE(redOff.ActiveSelf());
}

TEST_F(UiSystemTest, FrameLoopClicksOnReleaseOverTheSameWidget) {
    GameObject& canvas = AddCanvas("Canvas").GetGameObject();
    AddButton("a", canvas, {0, 0}, {100, 100});
    AddButton("b", canvas, {200, 0}, {300, 100});
    Input& input = engine.GetInput();
    const float dt = 1.0f / 60.0f;

    input.PointerDown({50, 50});
    input.PointerUp({50, 50});
    engine.Step(dt);
    EXPECT_EQ(log, std::vector<std::string>{"a"}) << "a tap within one frame";

    // A quick second tap on the same place is part of the first, and stays UI for what the
    // click revealed beneath.
    input.PointerDown({50, 50});
    input.PointerUp({50, 50});
    engine.Step(dt);
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    canvas.SetActive(false);
    EXPECT_TRUE(Ui().IsPointerOverUi({50, 50}));
    EXPECT_FALSE(Ui().IsPointerOverUi({250, 50}));
    canvas.SetActive(true);
    engine.Step(UiSystem::kDoubleTapSeconds);

    log.clear();
    input.PointerDown({50, 50});
    engine.Step(dt);
    EXPECT_TRUE(log.empty()) << "nothing until the release";
    input.PointerUp({60, 60});
    engine.Step(dt);
    EXPECT_EQ(log, std::vector<std::string>{"a"});

    log.clear();
    input.PointerDown({50, 50});
    engine.Step(dt);
    input.PointerUp({250, 50});
    engine.Step(dt);
    EXPECT_TRUE(log.empty()) << "sliding off to another widget cancels";
}

TEST_F(UiSystemTest, FindsPressablesByRootAndByName) {
    GameObject& canvas = AddCanvas("Canvas").GetGameObject();
    AddButton("play", canvas, {0, 0}, {10, 10});
    GameObject& panel = AddPanel("panel", canvas, {0, 0}, {10, 10});
    AddButton("retry", panel, {0, 0}, {10, 10});
    AddPanel("sound", panel, {0, 0}, {10, 10}).AddComponent<Toggle>();
    panel.SetActive(false);

    // The flag includes inactive objects: `play`, `retry` and the toggle `sound` make three. The
    // panel has only an image and does not count. Without the flag, only `play` is left.
    EXPECT_EQ(UiSystem::FindPressables(canvas, true).size(), 3u);
    EXPECT_EQ(UiSystem::FindPressables(canvas, false).size(), 1u);
    EXPECT_EQ(Ui().ActivePressables().size(), 1u);
    EXPECT_EQ(Ui().FindActivePressable("retry"), nullptr) << "inactive";
    ASSERT_NE(Ui().FindActivePressable("play"), nullptr);
    // Presses the widget directly, with no pixel and no hit test.
    Ui().FindActivePressable("play")->Press();
    EXPECT_EQ(log, std::vector<std::string>{"play"});
}

TEST_F(UiSystemTest, ByNameTheFirstInHierarchyOrderWinsAsWidgetsComeAndGo) {
    GameObject& first = AddCanvas("First").GetGameObject();
    GameObject& second = AddCanvas("Second").GetGameObject();
    Button& early = AddButton("same", first, {0, 0}, {10, 10});
    // Disabling and enabling `early` around the creation of `late` makes the order of enabling
    // differ from the hierarchy, so a lookup that took the first one enabled would return the
    // wrong button.
    early.SetEnabled(false);
    Button& late = AddButton("same", second, {0, 0}, {10, 10});
    early.SetEnabled(true);  // now listed after `late`, though it comes first in the hierarchy

    EXPECT_EQ(Ui().FindActivePressable("same"), &early);
    // The full list has to be in hierarchy order as well, not just the lookup by name.
    EXPECT_EQ(Ui().ActivePressables(), (std::vector<UiSelectable*>{&early, &late}));
    early.GetGameObject().SetActive(false);
    EXPECT_EQ(Ui().FindActivePressable("same"), &late) << "an inactive object";
    early.GetGameObject().SetActive(true);
    EXPECT_EQ(Ui().FindActivePressable("same"), &early);
    engine.Destroy(&early.GetGameObject());
    // The step lets the destruction take effect. `early` refers to a destroyed button from here on
    // and must not be used.
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(Ui().FindActivePressable("same"), &late) << "a destroyed widget";
    late.SetEnabled(false);
    EXPECT_EQ(Ui().FindActivePressable("same"), nullptr);
}

TEST_F(UiSystemTest, PressesFollowASortOrderChangedAfterTheFirstPress) {
    Canvas& low = AddCanvas("Low", 0);
    Canvas& high = AddCanvas("High", 1);
    AddButton("low", low.GetGameObject(), {0, 0}, {10, 10});
    AddButton("high", high.GetGameObject(), {0, 0}, {10, 10});
    Ui().Press({5, 5});
    // A plain field write, which tells the UI nothing. An order remembered from the first press
    // would send the second one to `high` again.
    low.sortOrder = 2;
    Ui().Press({5, 5});
    EXPECT_EQ(log, (std::vector<std::string>{"high", "low"}));
}

TEST(UiSystemLifetime, EachEngineHasItsOwnUi) {
    // Each engine is destroyed at the end of its round, before the next is made. In the second
    // round Ui() must therefore answer for the new engine and hold nothing of the old one.
    for (int i = 0; i < 2; ++i) {
        Engine engine;
        engine.Scenes().Register("Main", nullptr);
        engine.Scenes().LoadNow("Main", LoadSceneMode::Single);
        GameObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& o = engine.CreateObject("img", &canvas);
        o.AddComponent<UiRect>();
        o.AddComponent<Image>();
        // The middle of the 540 x 960 reference screen, where a rect with default settings lies.
        EXPECT_TRUE(Ui().IsPointerOverUi({270, 480}));
    }
}

}  // namespace
}  // namespace cf

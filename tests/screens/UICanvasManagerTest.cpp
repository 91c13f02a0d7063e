#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ProcessState.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "screens/UICanvasManager.h"
#include "support/RecordingCanvas.h"

namespace cf {
namespace {

class HudCanvas : public RecordingCanvas {
public:
    explicit HudCanvas(std::vector<std::string>& calls)
        : RecordingCanvas(CanvasType::InGameCanvas, calls) {}
};
class UnlockScreen : public RecordingCanvas {
public:
    explicit UnlockScreen(std::vector<std::string>& calls)
        : RecordingCanvas(CanvasType::UnlockCanvas, calls) {}
};
class SuccessScreen : public RecordingCanvas {
public:
    explicit SuccessScreen(std::vector<std::string>& calls)
        : RecordingCanvas(CanvasType::SuccessGameCanvas, calls) {}
};
class SpecialHud : public HudCanvas {
public:
    using HudCanvas::HudCanvas;
};

// One manager with a HUD, an unlock screen and a success screen.
class ScreenStack : public ::testing::Test {
protected:
    ScreenStack() {
        ResetProcessState();
        engine.Scenes().Register("Main", nullptr);
        engine.Scenes().LoadNow("Main", LoadSceneMode::Single);
        GameObject& root = engine.CreateObject("Screens");
        manager = &root.AddComponent<UICanvasManager>();
        hud = &engine.CreateObject("Hud", &root).AddComponent<HudCanvas>(calls);
        unlock = &engine.CreateObject("Unlock", &root).AddComponent<UnlockScreen>(calls);
        success = &engine.CreateObject("Success", &root).AddComponent<SuccessScreen>(calls);
        manager->SetCanvases({hud, unlock, success});
    }

    std::vector<UICanvasElement*> Stack() const { return manager->CurrentCanvasStack(); }

    Engine engine;
    std::vector<std::string> calls;
    UICanvasManager* manager = nullptr;
    HudCanvas* hud = nullptr;
    UnlockScreen* unlock = nullptr;
    SuccessScreen* success = nullptr;
};

using Calls = std::vector<std::string>;
using StackList = std::vector<UICanvasElement*>;

TEST_F(ScreenStack, OpeningAStackedScreenChangesNothingEvenWhenClearing) {
    manager->ActivateCanvas<HudCanvas>(true);
    manager->ActivateCanvas<UnlockScreen>(false);
    calls.clear();
    EXPECT_EQ(manager->ActivateCanvas<HudCanvas>(true), hud);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Stack(), (StackList{hud, unlock})) << "the HUD stays stacked and hidden";
}

TEST_F(ScreenStack, UnlockOverHudThenClosedShowsTheHudAgain) {
    manager->ActivateCanvas<HudCanvas>(true);
    manager->ActivateCanvas<UnlockScreen>(false);
    manager->DeactivateCanvas<UnlockScreen>();
    EXPECT_EQ(calls, (Calls{"InGameCanvas+", "InGameCanvas-", "UnlockCanvas+", "UnlockCanvas-",
                            "InGameCanvas+"}));
    EXPECT_EQ(Stack(), (StackList{hud}));
}

TEST_F(ScreenStack, ClosingAnUnstackedScreenDeactivatesItAndKeepsTheStack) {
    manager->ActivateCanvas<HudCanvas>(true);
    calls.clear();
    manager->DeactivateCanvas<SuccessScreen>();
    EXPECT_EQ(calls, (Calls{"SuccessGameCanvas-", "InGameCanvas+"}));
    EXPECT_EQ(Stack(), (StackList{hud}));
}

TEST_F(ScreenStack, ClosingAScreenBelowTheTopActivatesTheTopAgain) {
    manager->ActivateCanvas<HudCanvas>(true);
    manager->ActivateCanvas<UnlockScreen>(false);
    calls.clear();
    manager->DeactivateCanvas<HudCanvas>();
    EXPECT_EQ(calls, (Calls{"InGameCanvas-", "UnlockCanvas+"}));
    EXPECT_EQ(Stack(), (StackList{unlock}));
}

TEST_F(ScreenStack, ClearingOpenDropsEveryStackedScreen) {
    manager->ActivateCanvas<HudCanvas>(true);
    manager->ActivateCanvas<UnlockScreen>(false);
    calls.clear();
    manager->ActivateCanvas(CanvasType::SuccessGameCanvas, true);
    EXPECT_EQ(calls, (Calls{"InGameCanvas-", "UnlockCanvas-", "SuccessGameCanvas+"}));
    EXPECT_EQ(Stack(), (StackList{success}));
}

TEST_F(ScreenStack, HideShowAndDeactivateAllWalkTheStackBottomFirst) {
    manager->ActivateCanvas<HudCanvas>(true);
    manager->ActivateCanvas<UnlockScreen>(false);
    calls.clear();
    manager->HideAllCanvas();
    manager->ShowAllHiddenCanvas();
    EXPECT_EQ(calls, (Calls{"InGameCanvas-", "UnlockCanvas-", "InGameCanvas+", "UnlockCanvas+"}));
    EXPECT_EQ(Stack(), (StackList{hud, unlock}));
    manager->DeactivateAllCanvas();
    EXPECT_TRUE(Stack().empty());
}

TEST_F(ScreenStack, LookupIsByExactTypeAndFirstListedWins) {
    SpecialHud& special = engine.CreateObject("Special").AddComponent<SpecialHud>(calls);
    HudCanvas& secondHud = engine.CreateObject("Hud2").AddComponent<HudCanvas>(calls);
    manager->SetCanvases({&special, unlock, &secondHud, hud});
    EXPECT_EQ(manager->GetCanvasOfType<HudCanvas>(), &secondHud)
        << "a subclass does not answer for its base";
    EXPECT_EQ(manager->GetCanvasOfType<SpecialHud>(), &special);
    EXPECT_EQ(manager->GetCanvas(CanvasType::InGameCanvas), &special)
        << "by kind, the first screen reporting it";
}

TEST_F(ScreenStack, AMissingScreenOpensNothingAndLeavesTheStack) {
    manager->ActivateCanvas<HudCanvas>(true);
    calls.clear();
    LogCapture capture;
    EXPECT_EQ(manager->ActivateCanvas(CanvasType::SelectColorCanvas, true), nullptr);
    EXPECT_TRUE(capture.Contains("no screen SelectColorCanvas"));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Stack(), (StackList{hud}));
}

TEST_F(ScreenStack, ANewManagerReplacesTheRegistrationAndInactiveOnesAreNotFound) {
    EXPECT_EQ(UICanvasManager::Instance(), manager);
    LogCapture capture;
    GameObject& other = engine.CreateObject("Other");
    UICanvasManager& second = other.AddComponent<UICanvasManager>();
    EXPECT_EQ(UICanvasManager::Instance(), &second);
    EXPECT_TRUE(capture.Lines().empty()) << "no error, and neither is destroyed";
    engine.Destroy(&other);
    manager->GetGameObject().SetActive(false);
    engine.Step(0.0f);
    EXPECT_EQ(UICanvasManager::Instance(), nullptr);
    manager->GetGameObject().SetActive(true);
    EXPECT_EQ(UICanvasManager::Instance(), manager);
}

TEST_F(ScreenStack, HidingAllUiOfAScreenReachesInactiveChildren) {
    GameObject& label = engine.CreateObject("Label", &hud->GetGameObject());
    Image& shown = label.AddComponent<Image>();
    GameObject& hidden = engine.CreateObject("Hidden", &label);
    Image& inactive = hidden.AddComponent<Image>();
    hidden.SetActive(false);
    Image& elsewhere = unlock->GetGameObject().AddComponent<Image>();
    hud->HideAllUIFromView();
    EXPECT_FALSE(shown.Enabled());
    EXPECT_FALSE(inactive.Enabled());
    EXPECT_TRUE(elsewhere.Enabled());
}

}  // namespace
}  // namespace cf

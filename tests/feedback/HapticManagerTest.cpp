#include <gtest/gtest.h>

#include <vector>

#include "core/LoadScreenControl.h"
#include "core/ProcessState.h"
#include "core/WorldGameSettingsHandler.h"
#include "feedback/HapticManager.h"
#include "platform/audio/HapticsService.h"
#include "platform/audio/RecordingHapticsBackend.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineSearch.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "screens/UICanvasManager.h"
#include "support/TestLevel.h"

namespace cf::test {
namespace {

using Presets = std::vector<HapticPreset>;

/// Screens holding a button, a toggle and an inactive button, and the haptics manager beside.
class HapticManagerTest : public LevelTest {
protected:
    HapticManagerTest() {
        WorldGameSettingsHandler::Initialize();
        GameObject& screens = AddScreens().GetGameObject();
        button = &engine.CreateObject("Button", &screens).AddComponent<Button>();
        toggle = &engine.CreateObject("Toggle", &screens).AddComponent<Toggle>();
        GameObject& hidden = engine.CreateObject("Hidden", &screens);
        hiddenButton = &engine.CreateObject("HiddenButton", &hidden).AddComponent<Button>();
        // The parent is switched off, not the button itself, so the button is inactive only
        // through its hierarchy. It is expected to tick all the same once the game has loaded.
        hidden.SetActive(false);
        engine.CreateObject("HapticManager").AddComponent<HapticManager>();
    }

    // Returns a copy, so a count taken earlier stays fixed while more presets play. The reference
    // cast throws if the service runs on another kind of backend.
    Presets Played() {
        return dynamic_cast<RecordingHapticsBackend&>(Haptics().Backend()).Played();
    }
    // The frame after the flag gives the manager its chance to attach, so widgets a test wants to
    // tick must exist before this call.
    void Load() {
        LoadScreenControl::SetGameLoaded(true);
        Step(1);
    }

    Button* button = nullptr;
    Toggle* toggle = nullptr;
    Button* hiddenButton = nullptr;
};

TEST_F(HapticManagerTest, WidgetsTickOnlyOnceTheGameHasLoaded) {
    Step(5);
    button->Click();
    toggle->SetIsOn(true);
    EXPECT_TRUE(Played().empty()) << "no listener before the game has loaded";

    Load();
    button->Click();
    toggle->SetIsOn(false);
    hiddenButton->Click();
    // One tick each from the button, the toggle and the button under the inactive parent.
    EXPECT_EQ(Played(), Presets(3, HapticPreset::Selection));
    EXPECT_EQ(HapticManager::HapticsPlayedNames(),
              (std::vector<std::string>{"Selection", "Selection", "Selection"}));
}

TEST_F(HapticManagerTest, WidgetsMadeAfterLoadingGetNoTick) {
    Load();
    GameObject* screens = engine.FindObject("Screens");
    Button& late = engine.CreateObject("Late", screens).AddComponent<Button>();
    late.Click();
    EXPECT_TRUE(Played().empty());
}

TEST_F(HapticManagerTest, TheNextBootsScreensTickToo) {
    Load();
    // The next level boots: loading starts over and the level brings screens of its own.
    LoadScreenControl::SetGameLoaded(false);
    // The flag goes down for some frames before Load() raises it again, which makes the second
    // load a new change rather than a repeat of the value already set.
    Step(2);
    engine.Destroy(engine.FindObject("Screens"));
    Step(1);
    GameObject& next = engine.CreateObject("NextScreens");
    next.AddComponent<UICanvasManager>();
    Button& nextButton = engine.CreateObject("Button", &next).AddComponent<Button>();
    Load();
    nextButton.Click();
    // Exactly one entry: the new button has been given a single listener, and the first load left
    // no tick behind.
    EXPECT_EQ(Played(), (Presets{HapticPreset::Selection}));
}

TEST_F(HapticManagerTest, TheTickRunsAfterTheWidgetsOwnListeners) {
    // The settings overlay's handler is attached first; the tick sees the new setting.
    const Subscription overlayHandler = toggle->onValueChanged.Subscribe(
        [](bool on) { WorldGameSettingsHandler::SetHapticActivationStatus(on); });
    // Loading attaches the tick, so it must follow the subscription above. With the order
    // reversed, the tick would read the setting before the handler had changed it.
    Load();
    toggle->SetIsOn(false);
    EXPECT_TRUE(Played().empty()) << "switching haptics off gives no tick";
    toggle->SetIsOn(true);
    EXPECT_EQ(Played(), Presets{HapticPreset::Selection}) << "switching them on gives one";
}

TEST_F(HapticManagerTest, PlaysOnlyWhileTheSwitchAndTheSettingAreOn) {
    const struct {
        bool active;
        bool enabled;
        bool plays;
    } cases[] = {
        {true, true, true}, {false, true, false}, {true, false, false}, {false, false, false}};
    for (const auto& c : cases) {
        HapticManager::SetHapticActiveStatus(c.active);
        WorldGameSettingsHandler::SetIsHapticEnabled(c.enabled);
        // The record grows over the rows, so each row compares against its own start. The first
        // row goes from 0 to 1 and the second stays at 1, a difference of 0.
        const std::size_t before = Played().size();
        HapticManager::PlayHaptic(HapticPreset::MediumImpact);
        EXPECT_EQ(Played().size() - before, c.plays ? 1u : 0u)
            << "active " << c.active << ", enabled " << c.enabled;
    }
}

TEST_F(HapticManagerTest, SwitchedOffUntilTheNextSettingsLoad) {
    HapticManager::SetHapticActiveStatus(false);
    HapticManager::PlayHaptic(HapticPreset::MediumImpact);
    EXPECT_TRUE(Played().empty());
    WorldGameSettingsHandler::Initialize();
    EXPECT_TRUE(HapticManager::IsActive());
    HapticManager::PlayHaptic(HapticPreset::MediumImpact);
    // No frame is stepped between the two calls, so a minimum spacing would swallow the second
    // one.
    HapticManager::PlayHaptic(HapticPreset::MediumImpact);
    EXPECT_EQ(Played(), Presets(2, HapticPreset::MediumImpact)) << "no rate limit";
    EXPECT_EQ(HapticManager::HapticsPlayed(), Played());
}

TEST_F(HapticManagerTest, ASecondManagerRemovesItself) {
    // Lets the first manager run a frame before a rival appears, so the newcomer is the one to go.
    Step(1);
    LogCapture log;
    engine.CreateObject("SecondHaptics").AddComponent<HapticManager>();
    Step(1);
    EXPECT_TRUE(log.Contains(
        "Instance of this singleton already exists! New: SecondHaptics | Existing: HapticManager"));
    EXPECT_EQ(engine.FindObject("SecondHaptics"), nullptr);
    EXPECT_EQ(engine.FindObjectsOfType<HapticManager>(true).size(), 1u);
}

}  // namespace
}  // namespace cf::test

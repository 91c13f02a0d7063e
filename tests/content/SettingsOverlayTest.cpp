#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowFixture.h"
#include "core/WorldGameSettingsHandler.h"
#include "platform/render/RenderRegistry.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"

namespace cf {
namespace {

// A setting as the overlay shows it: the toggle's state and which picture is enabled.
struct View {
    bool on = false;
    bool onPicture = false;
    bool offPicture = false;
    bool operator==(const View&) const = default;
};

constexpr View kOn{true, true, false};
constexpr View kOff{false, false, true};

std::ostream& operator<<(std::ostream& out, const View& v) {
    return out << "{toggle " << v.on << ", on picture " << v.onPicture << ", off picture "
               << v.offPicture << "}";
}

class SettingsOverlay : public FlowTest {
protected:
    SettingsOverlay() { WorldGameSettingsHandler::Initialize(); }

    View ViewOf(Toggle* toggle) {
        GameObject& row = toggle->GetGameObject();
        return {toggle->IsOn(), row.FindChild("OnPicture")->GetComponent<Image>()->Enabled(),
                row.FindChild("OffPicture")->GetComponent<Image>()->Enabled()};
    }
    std::vector<View> Views() {
        ConstantCanvas& o = *screens.overlay;
        return {ViewOf(o.HapticToggle()), ViewOf(o.VolumeToggle()), ViewOf(o.MusicToggle()),
                ViewOf(o.PatternsToggle())};
    }
    // Two frames: the panel's animator leaves "Closed", then shows the contents.
    void TogglePanel() {
        Press("SettingsButton");
        Step(2);
    }
    bool PanelShown() {
        return screens.overlay->HapticToggle()->GetGameObject().ActiveInHierarchy();
    }
};

TEST_F(SettingsOverlay, EachToggleStoresAndShowsOnlyItsOwnSetting) {
    struct Case {
        const char* toggle;
        const char* key;
        std::size_t row;
    };
    const std::vector<Case> cases = {
        {"HapticToggle", "HapticEnabled", 0},
        {"VolumeToggle", "VolumeEnabled", 1},
        {"MusicToggle", "MusicEnabled", 2},
        {"PatternsToggle", "Patterns", 3},
    };
    const std::vector<View> absent{kOn, kOn, kOn, kOff};
    engine.Step(kFrame);
    EXPECT_EQ(Views(), absent) << "absent keys read as on, but patterns as off";
    EXPECT_TRUE(Store().All().empty()) << "showing the flags stores nothing";
    EXPECT_FALSE(engine.Renderers().SymbolsShown());
    TogglePanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toggle);
        for (const bool back : {false, true}) {
            Press(c.toggle);
            std::vector<View> expected = absent;
            if (!back) {
                expected[c.row] = expected[c.row].on ? kOff : kOn;
            }
            EXPECT_EQ(Store().GetInt(c.key, -1), expected[c.row].on ? 1 : 0);
            EXPECT_EQ(Views(), expected);
            EXPECT_EQ(engine.Renderers().SymbolsShown(), expected[3].on)
                << "the cubes show symbols exactly while patterns are on";
        }
    }
}

TEST_F(SettingsOverlay, StoredSettingsShowAtTheFirstFrame) {
    Store().SetInt("MusicEnabled", 0);
    Store().SetInt("HapticEnabled", 2);
    Store().SetInt("Patterns", 1);
    WorldGameSettingsHandler::Initialize();
    engine.Step(kFrame);
    EXPECT_EQ(Views(), (std::vector<View>{kOff, kOn, kOff, kOn}));
    EXPECT_TRUE(engine.Renderers().SymbolsShown());
}

TEST_F(SettingsOverlay, PanelOpensAndClosesOverAPausedGame) {
    AddGame();
    Store().SetInt("HasPlayerSelectedColor", 1);
    engine.Step(kFrame);
    ASSERT_EQ(game->CurrentGameState(), GameState::InGame);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Ui().FindActivePressable("MusicToggle"), nullptr) << "closed controls are out";

    TogglePanel();
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(game->IsPaused());
    EXPECT_EQ(TimeScale(), 0.0f);

    TogglePanel();
    Step(20);
    EXPECT_FALSE(PanelShown()) << "the closing animation runs on unscaled time";
    EXPECT_FALSE(game->IsPaused());
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(SettingsOverlay, WithoutAGameManagerThePanelStillWorksWithoutPausing) {
    TogglePanel();
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(TimeScale(), 1.0f);
    TogglePanel();
    Step(20);
    EXPECT_FALSE(PanelShown());
}

// The colour screen and the panel each hold one pause entry; play resumes only when both are
// gone, whichever closes first.
TEST_F(SettingsOverlay, ColourScreenAndPanelPauseTogether) {
    struct Case {
        const char* name;
        bool panelClosesFirst;
    };
    for (const Case c : {Case{"panel closes first", true}, Case{"colour closes first", false}}) {
        SCOPED_TRACE(c.name);
        StartWithoutColour();
        ASSERT_EQ(game->CurrentGameState(), GameState::Color);
        TogglePanel();
        EXPECT_EQ(TimeScale(), 0.0f);
        if (c.panelClosesFirst) {
            TogglePanel();
            EXPECT_EQ(TimeScale(), 0.0f) << "the colour screen still pauses";
            Press("ConfirmColor");
        } else {
            Press("ConfirmColor");
            EXPECT_EQ(game->CurrentGameState(), GameState::InGame);
            EXPECT_EQ(TimeScale(), 0.0f) << "the open panel still pauses";
            TogglePanel();
        }
        EXPECT_EQ(TimeScale(), 1.0f);
        EXPECT_FALSE(game->IsPaused());
        Step(20);
        engine.Destroy(&game->GetGameObject());
        engine.Step(kFrame);
    }
}

TEST_F(SettingsOverlay, ChangeColourDuringPlayReopensTheColourScreenPaused) {
    Store().SetInt("HasPlayerSelectedColor", 1);
    Store().SetInt("PlayerColor", 1);
    AddGame();
    engine.Step(kFrame);
    ASSERT_EQ(StackNames(), std::vector<std::string>{"InGameCanvas"});
    TogglePanel();
    Press("ChangeColorButton");
    EXPECT_EQ(game->CurrentGameState(), GameState::Color);
    EXPECT_EQ(StackNames(), std::vector<std::string>{"SelectColorCanvas"});
    EXPECT_FALSE(screens.hud->GetGameObject().ActiveSelf());
    EXPECT_TRUE(screens.selectColor->AllSlices()[1]->GetToggle()->IsOn());
    Step(30);
    EXPECT_FALSE(PanelShown()) << "the panel closes for the colour screen";
    EXPECT_EQ(TimeScale(), 0.0f) << "paused by the colour screen alone now";

    Press("ColorSlice3");
    Press("ConfirmColor");
    EXPECT_EQ(Store().GetInt("PlayerColor", -1), 3);
    EXPECT_EQ(StackNames(), std::vector<std::string>{"InGameCanvas"});
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(SettingsOverlay, NoAdButtonPlaysTheBadge) {
    engine.Step(kFrame);
    TogglePanel();
    Animator* badge = engine.FindObject("NoAdBadge")->GetComponent<Animator>();
    EXPECT_EQ(badge->CurrentStateName(), "Hidden");
    Press("NoAdsButton");
    engine.Step(kFrame);
    EXPECT_EQ(badge->CurrentStateName(), "Pop");
}

}  // namespace
}  // namespace cf

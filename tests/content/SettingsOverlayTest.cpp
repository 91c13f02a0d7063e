#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowFixture.h"
#include "core/WorldGameSettingsHandler.h"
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
        return {ViewOf(o.HapticToggle()), ViewOf(o.VolumeToggle()), ViewOf(o.MusicToggle())};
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
    };
    engine.Step(kFrame);
    EXPECT_EQ(Views(), (std::vector<View>{kOn, kOn, kOn})) << "absent keys read as on";
    EXPECT_TRUE(Store().All().empty()) << "showing the flags stores nothing";
    TogglePanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toggle);
        Press(c.toggle);
        EXPECT_EQ(Store().GetInt(c.key, -1), 0);
        std::vector<View> expected{kOn, kOn, kOn};
        expected[c.row] = kOff;
        EXPECT_EQ(Views(), expected);
        Press(c.toggle);
        EXPECT_EQ(Store().GetInt(c.key, -1), 1);
        EXPECT_EQ(Views(), (std::vector<View>{kOn, kOn, kOn}));
    }
}

TEST_F(SettingsOverlay, StoredSettingsShowAtTheFirstFrame) {
    Store().SetInt("MusicEnabled", 0);
    Store().SetInt("HapticEnabled", 2);
    WorldGameSettingsHandler::Initialize();
    engine.Step(kFrame);
    EXPECT_EQ(Views(), (std::vector<View>{kOff, kOn, kOff}));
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

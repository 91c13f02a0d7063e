#include <gtest/gtest.h>

#include <vector>

#include "FlowFixture.h"
#include "platform/core/Log.h"
#include "platform/scene/Animator.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screens/ColorSlice.h"

namespace cf {
namespace {

using ColorSelection = FlowTest;

bool Highlighted(const ColorSlice& slice) {
    return slice.Anim()->GetBool("Selected");
}

TEST_F(ColorSelection, FirstRunChoosesAColourPausedThenPlaysInIt) {
    std::vector<int> announced;
    const Subscription listening = Process().progression.onPlayerColorNumberChanged.Subscribe(
        [&announced](int color) { announced.push_back(color); });
    AddGame();
    engine.Step(kFrame);

    EXPECT_EQ(GameManager::Instance()->CurrentGameState(), GameState::Color);
    EXPECT_EQ(StackNames(), std::vector<std::string>{"SelectColorCanvas"});
    EXPECT_EQ(TimeScale(), 0.0f);
    const std::vector<ColorSlice*> slices = screens.selectColor->AllSlices();
    ASSERT_EQ(slices.size(), 4u);
    for (std::size_t i = 0; i < slices.size(); ++i) {
        EXPECT_EQ(slices[i]->GetToggle()->IsOn(), i == 0) << i;
        EXPECT_EQ(Highlighted(*slices[i]), i == 0) << i;
    }

    Press("ColorSlice2");
    EXPECT_TRUE(slices[2]->GetToggle()->IsOn());
    EXPECT_FALSE(slices[0]->GetToggle()->IsOn()) << "the slices exclude each other";
    EXPECT_TRUE(Highlighted(*slices[2]));
    EXPECT_FALSE(Highlighted(*slices[0]));
    EXPECT_EQ(screens.selectColor->Title()->color, slices[2]->Player()->UIColor());

    Press("ConfirmColor");
    EXPECT_EQ(Store().GetInt("PlayerColor", -1), 2);
    EXPECT_EQ(Store().GetInt("HasPlayerSelectedColor", -1), 1);
    EXPECT_EQ(announced, std::vector<int>{2});
    EXPECT_EQ(GameManager::Instance()->CurrentGameState(), GameState::InGame);
    EXPECT_EQ(StackNames(), std::vector<std::string>{"InGameCanvas"});
    EXPECT_FALSE(screens.selectColor->GetGameObject().ActiveSelf());
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(GameManager::Instance()->IsPaused());
}

TEST_F(ColorSelection, OpeningSwitchesOnTheStoredColourOnly) {
    Store().SetInt("PlayerColor", 3);
    AddGame();
    engine.Step(kFrame);
    const std::vector<ColorSlice*> slices = screens.selectColor->AllSlices();
    for (std::size_t i = 0; i < slices.size(); ++i) {
        EXPECT_EQ(slices[i]->GetToggle()->IsOn(), i == 3) << i;
        EXPECT_EQ(Highlighted(*slices[i]), i == 3) << i;
    }
    EXPECT_EQ(screens.selectColor->Title()->color, slices[3]->Player()->UIColor());
}

TEST_F(ColorSelection, ConfirmStoresTheFirstSwitchedOnSliceOrKeepsTheColour) {
    struct Case {
        const char* name;
        std::vector<int> on;
        int stored;  // -1: nothing stored
    };
    const std::vector<Case> cases = {
        {"one slice", {1}, 1},
        {"two slices, the earlier wins", {3, 1}, 1},
        {"no slice keeps the colour", {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartWithoutColour();
        ASSERT_EQ(game->CurrentGameState(), GameState::Color);
        // Out of their group, so any set of slices can be on.
        for (ColorSlice* slice : screens.selectColor->AllSlices()) {
            slice->GetToggle()->SetGroup(nullptr);
            slice->GetToggle()->SetIsOn(false);
        }
        for (int i : c.on) {
            screens.selectColor->AllSlices()[static_cast<std::size_t>(i)]->GetToggle()->SetIsOn(
                true);
        }
        int announced = 0;
        const Subscription listening = Process().progression.onPlayerColorNumberChanged.Subscribe(
            [&announced](int) { ++announced; });

        Press("ConfirmColor");

        EXPECT_EQ(Store().GetInt("PlayerColor", -1), c.stored);
        EXPECT_EQ(Store().HasKey("HasPlayerSelectedColor"), c.stored >= 0);
        EXPECT_EQ(announced, c.stored >= 0 ? 1 : 0);
        EXPECT_EQ(GameManager::PlayerColor(), c.stored >= 0 ? c.stored : 0);
        EXPECT_EQ(game->CurrentGameState(), GameState::InGame) << "play starts in every case";
        EXPECT_EQ(TimeScale(), 1.0f);
        engine.Destroy(&game->GetGameObject());
        engine.Step(kFrame);
    }
}

TEST_F(ColorSelection, RegistryWithAGapEndsTheSlicesThereAndSaysSo) {
    PlayerReferenceRegistry gappy;
    gappy.Set(0, colors->Find(0));
    gappy.Set(1, colors->Find(1));
    gappy.Set(3, colors->Find(3));
    LogCapture log;
    GameObject& object = engine.Instantiate(MakeSelectColorCanvasTemplate(gappy), nullptr);
    EXPECT_EQ(object.GetComponent<SelectColorCanvas>()->AllSlices().size(), 2u);
    EXPECT_TRUE(log.Contains("has colour 3 but no colour 2"));
}

}  // namespace
}  // namespace cf

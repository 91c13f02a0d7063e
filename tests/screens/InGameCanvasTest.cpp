/*
 * Drives the HUD canvas and reads back what it shows: the stacked territory bars, the stage
 * caption and the upgrade meter. The base fixture opens the HUD with no arena and hands it number
 * details that the tests own, so a bar changes as soon as a count is set. The derived fixture
 * builds a lattice and steers the meter through the arena's cube count, upgrade level and colour.
 * The meter's target and caption follow those setters at once, but its fill moves only while
 * frames are stepped, so tests of the fill call Step first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ScreenFixture.h"
#include "core/GameManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace cf::test {
namespace {

// ScreenLevel is a base, so its constructor has built the screens before this fixture's own
// members and constructor body run.
class InGameCanvasTest : public ::testing::Test, public ScreenLevel {
protected:
    InGameCanvasTest() { manager->ActivateCanvas<InGameCanvas>(true); }

    // Values come in the order of AllFillBars, which is ascending player id, so expected lists
    // read unowned, player 0, player 1.
    std::vector<float> BarValues() const {
        std::vector<float> values;
        for (const NumberDetailFillBar& bar : hud->AllFillBars()) {
            values.push_back(bar.ProgressBar()->Value());
        }
        return values;
    }
    std::vector<int> BarIds() const {
        std::vector<int> ids;
        for (const NumberDetailFillBar& bar : hud->AllFillBars()) {
            ids.push_back(bar.NumberDetail().GameplayPlayerReference()->Id());
        }
        return ids;
    }
    // The bar parent's children, as the ids of the counts they show: the drawing order.
    std::vector<int> ChildIds() const {
        std::vector<int> ids;
        const GameObject& parent = *hud->GetGameObject().FindChild("TerritoryBar/Bars");
        for (GameObject* child : parent.GetTransform().Children()) {
            // A removed bar is only marked for destruction, so its object may still hang under the
            // parent and must not count as drawn.
            if (child->IsPendingDestroy()) {
                continue;
            }
            for (const NumberDetailFillBar& bar : hud->AllFillBars()) {
                // A child carries no id of its own, so it is matched to its bar by object address;
                // a child without a listed bar adds nothing.
                if (&bar.ProgressBar()->GetGameObject() == child) {
                    ids.push_back(bar.NumberDetail().GameplayPlayerReference()->Id());
                }
            }
        }
        return ids;
    }

    // The id -1 stands for unowned cubes and sorts before the players, so this bar is first in the
    // list and among the children.
    CubeNumberDetail unowned{MakeColour(-1, std::nullopt, {0.9f, 0.9f, 0.9f, 1.0f})};
    CubeNumberDetail player0{MakeColour(0, std::nullopt, {1.0f, 0.2f, 0.2f, 1.0f})};
    CubeNumberDetail player1{MakeColour(1, std::nullopt, {0.2f, 0.4f, 1.0f, 1.0f})};
};

TEST_F(InGameCanvasTest, StackedBarShowsEachShareOverTheSharesAfterIt) {
    struct Case {
        int unownedCount, count0, count1;
        std::vector<float> expected;
    };
    // A bar's value is its own count plus the counts after it, over the total. For 10/30/60 that
    // gives 100/100, 90/100 and 60/100; with later bars drawn on top, the strips left visible are
    // 10%, 30% and 60%.
    const Case cases[] = {
        {10, 30, 60, {1.0f, 0.9f, 0.6f}},
        {0, 50, 50, {1.0f, 1.0f, 0.5f}},
        {100, 0, 0, {1.0f, 0.0f, 0.0f}},
        {1, 1, 1, {1.0f, 2.0f / 3.0f, 1.0f / 3.0f}},
    };
    // Added out of order: the list and the drawing order follow the player id.
    hud->AddNumberDetail(player1);
    hud->AddNumberDetail(unowned);
    hud->AddNumberDetail(player0);
    EXPECT_EQ(BarIds(), (std::vector<int>{-1, 0, 1}));
    EXPECT_EQ(ChildIds(), (std::vector<int>{-1, 0, 1}));
    for (const Case& c : cases) {
        unowned.SetCurrentNumber(c.unownedCount);
        player0.SetCurrentNumber(c.count0);
        player1.SetCurrentNumber(c.count1);
        // The counts change one at a time and the bars pass through mixed totals, so they are read
        // only after the third.
        const std::vector<float> values = BarValues();
        ASSERT_EQ(values.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(values[i], c.expected[i], 1e-5f)
                << c.unownedCount << "/" << c.count0 << "/" << c.count1 << " bar " << i;
        }
    }
    // All counts at 0 leave the bars as they were.
    unowned.SetCurrentNumber(0);
    player1.SetCurrentNumber(0);
    // Player 0 keeps its 1 while the others drop to 0, so the total is still 1 and the shares are
    // 1/1, 1/1 and 0/1. The next change takes the total to 0, where no share can be worked out.
    player0.SetCurrentNumber(1);
    ASSERT_EQ(BarValues(), (std::vector<float>{1.0f, 1.0f, 0.0f}));
    player0.SetCurrentNumber(0);
    EXPECT_EQ(BarValues(), (std::vector<float>{1.0f, 1.0f, 0.0f}));
}

TEST_F(InGameCanvasTest, BarsAreAddedOnceColouredAndRemovedWithTheirSubscription) {
    hud->AddNumberDetail(unowned);
    hud->AddNumberDetail(player0);
    // Adding the same detail again must not make a second bar, hence two bars and not three.
    hud->AddNumberDetail(player0);
    ASSERT_EQ(hud->AllFillBars().size(), 2u);
    const Image* foreground = hud->GetDetail(player0)
                                  ->ProgressBar()
                                  ->GetGameObject()
                                  .FindChild("Foreground")
                                  ->GetComponent<Image>();
    EXPECT_EQ(foreground->color, player0.GameplayPlayerReference()->UIColor());
    EXPECT_EQ(hud->GetDetail(unowned)->ProgressBar()->GetGameObject().Name(), "FillBarUnowned");
    EXPECT_EQ(hud->GetDetail(player0)->ProgressBar()->GetGameObject().Name(), "FillBar");

    hud->RemoveNumberDetail(player1);  // not shown: nothing happens
    EXPECT_EQ(hud->AllFillBars().size(), 2u);

    // A colour change: the old human bar goes, the new one joins in id order.
    unowned.SetCurrentNumber(50);
    player0.SetCurrentNumber(50);
    // Fetched before the removal, because GetDetail returns null afterwards. The object itself
    // lives on until its pending destruction is carried out, so it can still be asked about it.
    UIProgressBar* oldBar = hud->GetDetail(player0)->ProgressBar();
    hud->RemoveNumberDetail(player0);
    hud->AddNumberDetail(player1);
    EXPECT_TRUE(oldBar->GetGameObject().IsPendingDestroy());
    EXPECT_EQ(hud->GetDetail(player0), nullptr);
    EXPECT_EQ(BarIds(), (std::vector<int>{-1, 1}));
    EXPECT_EQ(ChildIds(), (std::vector<int>{-1, 1}));
    player1.SetCurrentNumber(25);
    // Player 0's 50 must have left the total: 25 of 50 + 25 is a third, while counting the removed
    // bar would give 25 of 125.
    EXPECT_NEAR(hud->GetDetail(player1)->ProgressBar()->Value(), 25.0f / 75.0f, 1e-5f);

    hud->ClearNumberDetails();
    EXPECT_TRUE(hud->AllFillBars().empty());
    // A count of 0 shows that the HUD dropped its subscriptions, both for the bars cleared here
    // and for player 0, removed before.
    EXPECT_EQ(unowned.OnNumberChanged.Count(), 0u);
    EXPECT_EQ(player1.OnNumberChanged.Count(), 0u);
    EXPECT_EQ(player0.OnNumberChanged.Count(), 0u);
}

// The meter needs the arena's notifications, so these run with a small arena.
TEST_F(InGameCanvasTest, StageCaptionNamesTheStageBeingPlayed) {
    // Two levels won, the tutorial among them: the third stage is on.
    GameManager::SetTotalLevelsPlayed(2);
    engine.Step(1.0f / 60.0f);
    const GameObject* stage = hud->GetGameObject().FindChild("StageCaption");
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->GetComponent<Text>()->text, "STAGE 3");
}

class UpgradeMeterHudTest : public InGameCanvasTest {
protected:
    // The colours are registered before the lattice is built, and colour 2 is there for the test
    // that switches to it. The closing step matters because the HUD picks up the arena's values in
    // its first frame.
    UpgradeMeterHudTest() {
        GameManager::SetHasPlayerSelectedColor(true);
        registry->Set(0, MakeColour(0, std::nullopt, {1.0f, 0.2f, 0.2f, 1.0f}));
        registry->Set(2, MakeColour(2, std::nullopt, {0.2f, 1.0f, 0.4f, 1.0f}));
        BuildLattice(10, 10);
        Step();  // the HUD's first frame
    }
    const Slider& MeterSlider() const {
        return *hud->GetGameObject().FindChild("UpgradeMeter")->GetComponent<Slider>();
    }
    glm::vec4 FillColour() const {
        return hud->GetGameObject()
            .FindChild("UpgradeMeter/FillArea/Fill")
            ->GetComponent<Image>()
            ->color;
    }
};

TEST_F(UpgradeMeterHudTest, MeterClosesEightTimesTheFrameTimeOfTheDistance) {
    struct Case {
        float dt;
        float expected;  // after one frame towards 0.5 from 0
    };
    // One frame closes 8 * dt of the remaining distance, at most all of it. At 0.05 s that is 0.4
    // of 0.5, so 0.2; at 0.125 s it is exactly all; at 0.25 s the factor 2 is held to 1, so the
    // meter stops at 0.5 and does not overshoot.
    const Case cases[] = {
        {1.0f / 60.0f, 0.5f * 8.0f / 60.0f}, {0.05f, 0.2f}, {0.125f, 0.5f}, {0.25f, 0.5f}};
    for (const Case& c : cases) {
        arena->SetCurrentCubeOn(0.0f);
        // Empties the meter left over from the previous case. Each 0.1 s frame closes 0.8 of the
        // distance, so 200 frames shrink it to exactly 0, as the exact comparison needs.
        Step(200, 0.1f);
        ASSERT_EQ(hud->CurrentFillAmount(), 0.0f);
        arena->SetCurrentCubeOn(50.0f);
        // The first level needs 100 cubes, so 50 is half.
        EXPECT_FLOAT_EQ(hud->TargetFillAmount(), 0.5f);
        Step(1, c.dt);
        EXPECT_NEAR(hud->CurrentFillAmount(), c.expected, 1e-5f) << "dt " << c.dt;
        EXPECT_FLOAT_EQ(MeterSlider().Value(), hud->CurrentFillAmount());
    }
}

TEST_F(UpgradeMeterHudTest, MeterStandsStillWhilePausedAndClampsItsTarget) {
    // The pause is keyed by its owner, so the same pointer has to be passed to RemovePause.
    game->AddPause(this);
    arena->SetCurrentCubeOn(80.0f);
    Step(30);
    EXPECT_EQ(hud->CurrentFillAmount(), 0.0f);
    game->RemovePause(this);
    Step(120);
    EXPECT_NEAR(hud->CurrentFillAmount(), 0.8f, 1e-3f);

    // 250 of 100 cubes would be 2.5 and -3 would be below zero; the target is held within 0 and 1.
    // No step is needed, as the target is not animated.
    arena->SetCurrentCubeOn(250.0f);
    EXPECT_EQ(hud->TargetFillAmount(), 1.0f);
    arena->SetCurrentCubeOn(-3.0f);
    EXPECT_EQ(hud->TargetFillAmount(), 0.0f);
    // At the last upgrade level the meter heads for full.
    arena->SetCurrentUpgradeOn(11);
    arena->SetCurrentCubeOn(5.0f);
    EXPECT_EQ(hud->TargetFillAmount(), 1.0f);
}

TEST_F(UpgradeMeterHudTest, CaptionNamesTheNextLevelAndFillTakesTheHumanColour) {
    // The caption is one above the arena's level: 0 shows LEVEL 1 and 2 shows LEVEL 3.
    EXPECT_EQ(hud->LevelCaption(), "LEVEL 1");
    arena->SetCurrentUpgradeOn(2);
    EXPECT_EQ(hud->LevelCaption(), "LEVEL 3");
    EXPECT_EQ(FillColour(), arena->PlayerDetail()->GameplayPlayerReference()->UIColor());
    arena->SetColor(2);
    EXPECT_EQ(FillColour(), (glm::vec4{0.2f, 1.0f, 0.4f, 1.0f}));
}

TEST_F(UpgradeMeterHudTest, CaptionAndTargetReadTheArenaAtTheFirstFrame) {
    // Set before the second HUD exists, so no change notification can have told it these values.
    // At this level 175 cubes fill half the meter.
    arena->SetCurrentUpgradeOn(4);
    arena->SetCurrentCubeOn(175.0f);
    // A second HUD, opened late, starts from the arena's current values.
    InGameCanvas& late =
        *engine.Instantiate(MakeInGameCanvasTemplate(), nullptr).GetComponent<InGameCanvas>();
    // This HUD is not in the manager's list, so it is activated directly and not through
    // ActivateCanvas.
    late.Activate();
    Step();
    EXPECT_EQ(late.LevelCaption(), "LEVEL 5");
    EXPECT_FLOAT_EQ(late.TargetFillAmount(), 0.5f);
}

}  // namespace
}  // namespace cf::test

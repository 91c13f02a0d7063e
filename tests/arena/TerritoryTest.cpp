#include <gtest/gtest.h>

#include <utility>

#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/SettingsStore.h"
#include "support/TestLevel.h"

namespace cf::test {
namespace {

using TerritoryTest = LevelTest;

// The unowned count is left out of AllNumberDetails() but comes first among the shown ones.
TEST_F(TerritoryTest, CreationCountsEveryCubeAsUnownedAndStartsThePlayerAtZero) {
    BuildLattice(4, 5);
    EXPECT_EQ(arena->EmptyDetail()->CurrentNumber(), 20);
    ASSERT_NE(arena->PlayerDetail(), nullptr);
    EXPECT_EQ(arena->PlayerDetail()->GameplayPlayerReference(), colour0);
    EXPECT_EQ(arena->PlayerDetail()->CurrentNumber(), 0);
    EXPECT_EQ(arena->AllNumberDetails().size(), 1u);
    EXPECT_EQ(arena->ShownDetails(),
              (std::vector<CubeNumberDetail*>{arena->EmptyDetail(), arena->PlayerDetail()}));
}

// The threshold is 95 % rounded up: 150 cubes give 142.5 and need 143, 10 give 9.5 and need all
// 10. Each case builds its own level, and the game must still be running one cube before the
// threshold.
TEST(TerritoryVictoryTest, ThresholdIsNinetyFivePercentInSinglePrecision) {
    const std::pair<int, int> cases[] = {{100, 95}, {150, 143}, {20, 19}, {10, 10}, {333, 317}};
    for (const auto& [cubes, threshold] : cases) {
        TestLevel level;
        level.BuildLattice(cubes, 1);
        level.StartPlaying();
        for (int i = 0; i < threshold - 1; ++i) {
            level.CubeAt(i)->ColorizeThis(false);
        }
        EXPECT_EQ(level.game->CurrentGameState(), GameState::InGame) << cubes;
        level.CubeAt(threshold - 1)->ColorizeThis(false);
        EXPECT_EQ(level.game->CurrentGameState(), GameState::EndGame) << cubes;
    }
}

// In the Color state 19 of 20 cubes reach the threshold without a win. Victory is checked on a
// capture made in the InGame state, so the twentieth cube brings it. With no unowned cubes left,
// their count leaves the display.
TEST_F(TerritoryTest, VictoryOnlyWhilePlayingAndOnce) {
    BuildLattice(4, 5);
    Step();
    game->SetCurrentGameState(GameState::Color);
    for (int i = 0; i < 19; ++i) {
        CubeAt(i)->ColorizeThis(false);
    }
    EXPECT_EQ(game->CurrentGameState(), GameState::Color);
    const float meter = arena->CurrentCubeOn();

    game->SetCurrentGameState(GameState::InGame);
    CubeAt(19)->ColorizeThis(false);
    EXPECT_EQ(game->CurrentGameState(), GameState::EndGame);
    EXPECT_EQ(arena->EmptyDetail()->CurrentNumber(), 0);
    EXPECT_EQ(arena->ShownDetails(), (std::vector<CubeNumberDetail*>{arena->PlayerDetail()}));
    EXPECT_EQ(arena->CurrentCubeOn(), meter) << "the meter stops with the win";
}

TEST_F(TerritoryTest, VictoryWaveCapturesTheRestFarthestLast) {
    BuildLattice(20, 1);
    StartPlaying();
    for (int i = 0; i < 19; ++i) {
        CubeAt(i)->ColorizeThis(false);
    }
    EXPECT_EQ(game->CurrentGameState(), GameState::EndGame);
    // The win comes at 19 of 20 cubes, and the last one is already scheduled at that moment.
    EXPECT_TRUE(CubeAt(19)->HasPendingColorize());
    // Read after the win, so a change during the wave can only come from the wave's own captures.
    const float meter = arena->CurrentCubeOn();
    Step(130);  // the last cube is 19 units away: 1.9 s
    EXPECT_EQ(Owned(colour0), 20);
    EXPECT_EQ(arena->CurrentCubeOn(), meter) << "the wave moves no meter";
}

TEST_F(TerritoryTest, ColourChangeMovesEveryOwnedCubeOneByOne) {
    BuildLattice(10, 6);
    StartPlaying();
    // 40 of 60 cubes stay below the 57 needed to win, so the game is still running when the colour
    // changes.
    for (int i = 0; i < 40; ++i) {
        CubeAt(i)->ColorizeThis(false);
    }
    CubeNumberDetail* old = arena->PlayerDetail();
    // (old count, new count) at each fall of the old count: the old owner loses its cube
    // before the new one gains it, one cube at a time.
    std::vector<std::pair<int, int>> changes;
    // The listener reads PlayerDetail() during the change, so the new count must already be the
    // player's before the first cube moves. The pairs run from (39, 0) to (0, 39).
    const Subscription listening = old->OnNumberChanged.Subscribe([&](CubeNumberDetail& d) {
        changes.push_back({d.CurrentNumber(), arena->PlayerDetail()->CurrentNumber()});
    });

    Process().progression.onPlayerColorNumberChanged.Raise(2);

    CubeNumberDetail* now = arena->PlayerDetail();
    EXPECT_EQ(now->GameplayPlayerReference(), colour2);
    EXPECT_EQ(now->CurrentNumber(), 40);
    EXPECT_EQ(old->CurrentNumber(), 0);
    // The old colour keeps its count at 0 and its place in this list; it only leaves the display.
    EXPECT_EQ(arena->AllNumberDetails(), (std::vector<CubeNumberDetail*>{old, now}));
    EXPECT_EQ(arena->ShownDetails(), (std::vector<CubeNumberDetail*>{arena->EmptyDetail(), now}));
    ASSERT_EQ(changes.size(), 40u);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(changes[static_cast<std::size_t>(i)], std::make_pair(39 - i, i));
    }
    EXPECT_EQ(Owned(colour2), 40);
    EXPECT_EQ(CubeAt(0)->Rend()->SharedMaterial(), colour2->BlockMaterial());
    EXPECT_EQ(CubeAt(45)->GameplayPlayerReference(), nullptr);
    EXPECT_EQ(arena->CurrentCubeOn(), 40.0f) << "each recapture subtracts then adds";
    EXPECT_EQ(uiMaterial->GetFloat("_HsvSaturation"), colour2->UISatShift());
}

// A second count for the same colour would split the captures before and after the choice. The
// total of 2 on the same object shows that both went to one count.
TEST_F(TerritoryTest, ChoosingTheColourAlreadyPlayedKeepsOneCountForIt) {
    BuildLattice(10, 6);
    StartPlaying();
    CubeAt(0)->ColorizeThis(false);
    CubeNumberDetail* before = arena->PlayerDetail();

    // The first run's colour screen confirms the default colour the level started with.
    Process().progression.onPlayerColorNumberChanged.Raise(0);
    CubeAt(1)->ColorizeThis(false);

    EXPECT_EQ(arena->PlayerDetail(), before);
    EXPECT_EQ(arena->AllNumberDetails().size(), 1u);
    EXPECT_EQ(arena->PlayerDetail()->CurrentNumber(), 2);
    EXPECT_EQ(arena->ShownDetails(),
              (std::vector<CubeNumberDetail*>{arena->EmptyDetail(), before}));
}

TEST_F(TerritoryTest, AnUnregisteredStoredColourFallsBackToColourZero) {
    engine.Settings().SetInt("PlayerColor", 9);
    LogCapture log;
    BuildLattice(2, 2);
    EXPECT_TRUE(log.Contains("No colour is registered under \"PlayerColor\" 9: using colour 0"));
    EXPECT_EQ(arena->PlayerDetail()->GameplayPlayerReference(), colour0);
}

// The stranger has no count, so the increment is dropped without touching the unowned count or the
// meter.
TEST_F(TerritoryTest, CountsForUnknownColoursChangeNothing) {
    BuildLattice(2, 2);
    const PlayerReferencePtr stranger = MakeColour(5);
    EXPECT_EQ(arena->GetNumberDetail(stranger), nullptr);
    arena->IncrementCubeNumber(stranger, 1);
    EXPECT_EQ(arena->GetNumberDetail(nullptr), arena->EmptyDetail());
    EXPECT_EQ(arena->GetNumberDetail(empty), arena->EmptyDetail());
    EXPECT_EQ(arena->EmptyDetail()->CurrentNumber(), 4);
    EXPECT_EQ(arena->CurrentCubeOn(), 0.0f);
}

// The refusal happens as the component is added: the new object is marked for destruction at once,
// and the first arena stays the instance.
TEST_F(TerritoryTest, SecondArenaIsRefusedAndDestroyed) {
    BuildLattice(2, 1);
    LogCapture log;
    GameObject& second = engine.CreateObject("SecondArena");
    second.AddComponent<CubeGameplayManager>();
    EXPECT_TRUE(log.Contains(
        "Instance of this singleton already exists! New: SecondArena | Existing: Arena"));
    EXPECT_TRUE(second.IsPendingDestroy());
    EXPECT_EQ(CubeGameplayManager::Instance(), arena);
}

TEST_F(TerritoryTest, AccessorFindsAnInactiveArena) {
    BuildLattice(1, 1);
    arena->GetGameObject().SetActive(false);
    ResetProcessState();
    Engine other;
    other.Scenes().Register("Main", nullptr);
    other.Scenes().LoadNow("Main", LoadSceneMode::Single);
    GameObject& holder = other.CreateObject("Holder");
    // The object is made inactive before the component is added, so the accessor has to find an
    // arena that has not been active in this engine.
    holder.SetActive(false);
    auto& idle = holder.AddComponent<CubeGameplayManager>();
    EXPECT_EQ(CubeGameplayManager::Instance(), &idle);
}

}  // namespace
}  // namespace cf::test

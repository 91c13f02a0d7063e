#include <gtest/gtest.h>

#include <string>

#include "content/data/ContentFile.h"
#include "content/data/GameAssets.h"
#include "core/GameManager.h"
#include "core/ProcessState.h"
#include "platform/engine/Engine.h"
#include "worldmap/WorldMapProgress.h"

namespace cf::test {
namespace {

/// The game's own map: Meadowlands (Level01, rival 1), Sandy Shore (Level02, rival 2), ...
class WorldMapProgressTest : public ::testing::Test {
protected:
    WorldMapProgressTest() {
        ResetProcessState();
        std::string error;
        // ASSERT macros return from the function and can't be used in a constructor, so a failed
        // load is reported but the test body still runs.
        EXPECT_TRUE(Assets().Load(ContentDirectory(), error)) << error;
    }
    const WorldMapData& Map() { return Assets().WorldMap(); }
    // The index is not range checked, so i must be below the number of regions.
    const WorldMapRegionData& Region(int i) { return Map().regions[static_cast<std::size_t>(i)]; }

    Engine engine;
};

TEST_F(WorldMapProgressTest, TheLastLevelOfARegionTakesItAndMarksItForTheMap) {
    ASSERT_GE(Map().regions.size(), 2u);
    EXPECT_EQ(WorldMapProgress::OwnerOf(Region(0), *Assets().Colors()), Region(0).rival);
    EXPECT_EQ(WorldMapProgress::PendingCapture(Map()), -1);

    WorldMapProgress::RecordWin(Map(), "Tutorial");
    EXPECT_EQ(WorldMapProgress::PendingCapture(Map()), -1) << "the tutorial takes no region";
    WorldMapProgress::RecordWin(Map(), Region(1).levels.back());
    EXPECT_TRUE(WorldMapProgress::IsTaken(Region(1)));
    EXPECT_EQ(WorldMapProgress::OwnerOf(Region(1), *Assets().Colors()), GameManager::PlayerColor());
    EXPECT_EQ(WorldMapProgress::PendingCapture(Map()), 1);
    EXPECT_FALSE(WorldMapProgress::AllTaken(Map()));

    WorldMapProgress::ClearPendingCapture();
    WorldMapProgress::RecordWin(Map(), Region(1).levels.back());
    EXPECT_EQ(WorldMapProgress::PendingCapture(Map()), -1) << "a region is taken once";

    for (const WorldMapRegionData& region : Map().regions) {
        WorldMapProgress::RecordWin(Map(), region.levels.back());
    }
    EXPECT_TRUE(WorldMapProgress::AllTaken(Map()));
    WorldMapProgress::Reset(Map());
    EXPECT_FALSE(WorldMapProgress::IsTaken(Region(1)));
    EXPECT_EQ(WorldMapProgress::PendingCapture(Map()), -1);
}

TEST_F(WorldMapProgressTest, ARivalInThePlayersColourShowsAnotherOne) {
    GameManager::SetPlayerColor(Region(0).rival);
    const int shown = WorldMapProgress::OwnerOf(Region(0), *Assets().Colors());
    EXPECT_NE(shown, Region(0).rival);
    EXPECT_NE(Assets().Colors()->Find(shown), nullptr);
}

TEST_F(WorldMapProgressTest, TheCurrentRegionIsThatOfTheLevelPlayedNext) {
    const std::vector<GameScene>& levels = Assets().Boot().AllGameLevels;
    ASSERT_TRUE(Assets().Boot().doesGameHaveTutorialScene);
    EXPECT_EQ(WorldMapProgress::CurrentRegion(Map(), Assets().Boot()), -1)
        << "the tutorial comes first and belongs to no region";
    GameManager::SetHasDoneTutorial(true);
    GameManager::SetTotalLevelsPlayed(1);
    EXPECT_EQ(WorldMapProgress::CurrentRegion(Map(), Assets().Boot()),
              Map().RegionOfLevel(levels[0].SceneName))
        << "the first entry follows the tutorial";
    GameManager::SetTotalLevelsPlayed(static_cast<int>(levels.size()) + 1);
    EXPECT_EQ(WorldMapProgress::CurrentRegion(Map(), Assets().Boot()),
              Map().RegionOfLevel(levels[0].SceneName))
        << "the list wraps";
}

TEST_F(WorldMapProgressTest, LevelsWonCountTheCurrentRegionsLevelsBeforeTheNextAndAllOfATakenOne) {
    const BootSettings& order = Assets().Boot();
    GameManager::SetHasDoneTutorial(true);
    ASSERT_GE(Region(1).levels.size(), 3u);
    // Level01 follows the tutorial: Sandy Shore's Level04 to Level06 come after 4 to 6 levels.
    for (int won = 0; won < 3; ++won) {
        GameManager::SetTotalLevelsPlayed(4 + won);
        ASSERT_EQ(WorldMapProgress::CurrentRegion(Map(), order), 1);
        EXPECT_EQ(WorldMapProgress::LevelsWon(Map(), 1, order), won);
        EXPECT_EQ(WorldMapProgress::LevelsWon(Map(), 2, order), 0) << "a later region";
    }
    WorldMapProgress::RecordWin(Map(), Region(0).levels.back());
    EXPECT_EQ(WorldMapProgress::LevelsWon(Map(), 0, order), 3) << "taken";
    EXPECT_EQ(WorldMapProgress::LevelsWon(Map(), -1, order), 0);
    EXPECT_EQ(WorldMapProgress::LevelsWon(Map(), 99, order), 0);
}

}  // namespace
}  // namespace cf::test

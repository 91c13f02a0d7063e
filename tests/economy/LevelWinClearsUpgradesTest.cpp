#include <gtest/gtest.h>

#include "platform/store/SettingsStore.h"
#include "support/TestLevel.h"

namespace cf::test {
namespace {

using LevelWin = LevelTest;

TEST_F(LevelWin, ForgetsTheLevelsOfTheArenasUpgradesOnly) {
    const auto offered = MakeUpgrade("Offered", false);
    const auto unrelated = MakeUpgrade("Unrelated", false);
    ArenaSettings settings;
    UpgradeSet set;
    set.Upgrade1 = offered;
    settings.allUpgradeSets = {set};
    BuildLattice(2, 1, settings);
    StartPlaying();
    // Both upgrades enter the win at level 1, so only set membership tells them apart.
    offered->DoUpgrade(1);
    unrelated->DoUpgrade(1);
    engine.Settings().SetInt("UpgradeOn", 1);

    game->SetGameState(GameState::EndGame);
    EXPECT_EQ(offered->GetUpgradeLevel(), 0);
    EXPECT_EQ(unrelated->GetUpgradeLevel(), 1);
    EXPECT_FALSE(engine.Settings().HasKey("UpgradeOn"));
    EXPECT_EQ(engine.Settings().GetInt("TotalLevelsPlayed"), 1);
}

}  // namespace
}  // namespace cf::test

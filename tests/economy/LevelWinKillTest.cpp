#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/store/SettingsStore.h"
#include "screens/ScreenFixture.h"
#include "support/KillAtEachWrite.h"

namespace cf::test {
namespace {

// The progress the win changes, as one line.
std::string Progress(const std::string& path) {
    auto store = SettingsStore::Open(path);
    return "levels " + std::to_string(store->GetInt("TotalLevelsPlayed")) + ", stages " +
           std::to_string(store->GetInt("GameStageOn")) + ", tutorial " +
           std::to_string(store->GetInt("DoneTutorial")) + ", peg " +
           (store->HasKey("Peg_0") ? "saved" : "gone") + ", meter " +
           (store->HasKey("UpgradeOn") ? "saved" : "gone") + ", speed " +
           std::to_string(store->GetInt("Speed"));
}

void SeedLevelInProgress(const std::string& path) {
    auto store = SettingsStore::Open(path);
    store->SetInt("HasPlayerSelectedColor", 1);
    store->SetInt("TotalLevelsPlayed", 3);
    store->SetInt("GameStageOn", 5);
    store->SetString("Peg_0", "{}");
    store->SetInt("UpgradeOn", 1);
    store->SetInt("Speed", 2);
}

// Wins a level in this process, killed at once after the store's `killAt`th write.
[[noreturn]] void WinAndDieAfterWrite(const std::string& path, int killAt) {
    ScreenLevel level;
    level.engine.SetSettings(SettingsStore::Open(path));
    const auto speed = level.AddUpgrade("Speed", false);
    ArenaSettings settings;
    settings.allUpgradeSets = {{speed, 1, nullptr, 1, nullptr, 1}};
    level.BuildLattice(4, 1, std::move(settings));
    level.Step();
    DieAfterWrite(level.engine.Settings(), killAt);
    level.game->SetGameState(GameState::EndGame);
    // Before the teardown, whose own writes are not the ones under test.
    _exit(0);
}

TEST(LevelWinKill, AKillAtAnyWriteOfTheWinKeepsAllOfItOrNone) {
    // Each counter, the tutorial flag and each key is a write.
    ExpectAllOrNothingAtEachWrite(SeedLevelInProgress, WinAndDieAfterWrite, Progress,
                                  "levels 3, stages 5, tutorial 0, peg saved, meter saved, speed 2",
                                  "levels 4, stages 6, tutorial 1, peg gone, meter gone, speed 0",
                                  6, 29);
}

}  // namespace
}  // namespace cf::test

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "../platform/TempDir.h"
#include "../screens/ScreenFixture.h"
#include "platform/store/SettingsStore.h"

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
    int writes = 0;
    level.engine.Settings().SetWriteHook([&writes, killAt](std::string_view) {
        if (++writes == killAt) {
            std::raise(SIGKILL);
        }
    });
    level.game->SetGameState(GameState::EndGame);
    _exit(0);
}

TEST(LevelWinKill, AKillAtAnyWriteOfTheWinKeepsAllOfItOrNone) {
    const std::string before = "levels 3, stages 5, tutorial 0, peg saved, meter saved, speed 2";
    const std::string after = "levels 4, stages 6, tutorial 1, peg gone, meter gone, speed 0";
    bool completed = false;
    for (int killAt = 1; killAt <= 30 && !completed; ++killAt) {
        TempDir dir;
        const std::string path = dir.File("settings.db");
        SeedLevelInProgress(path);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            WinAndDieAfterWrite(path, killAt);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (WIFSIGNALED(status)) {
            EXPECT_EQ(Progress(path), before) << "killed after write " << killAt;
        } else {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(Progress(path), after) << "the win ran through " << killAt - 1 << " writes";
            EXPECT_GE(killAt, 7) << "each counter, the tutorial flag and each key is a write";
            completed = true;
        }
    }
    EXPECT_TRUE(completed);
}

}  // namespace
}  // namespace cf::test

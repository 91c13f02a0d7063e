/*
 * Forks a child that plays the game against a real settings store, kills it at a random moment,
 * then compares what the store holds with what the child reported through a pipe. The same store
 * serves every cycle, so values build up from one kill to the next. The parent keeps the last
 * reported values as a lower bound: the store may be ahead of them but not behind.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "app/Autoplay.h"
#include "app/GameSession.h"
#include "core/GameManager.h"
#include "platform/TempDir.h"
#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"

namespace cf::test {
namespace {

constexpr const char* kSequenceKey = "KillTestSequence";

// Ends the process with code 4 when the line cannot be written whole. `_exit` skips the exit
// handlers and buffers that the forked child inherited from the test runner.
void Acknowledge(int fd, const std::string& line) {
    const std::string text = line + "\n";
    if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        _exit(4);
    }
}

/// The child: the bot plays on and on while a setting is written every few frames; each write
/// and each win is acknowledged on `fd` once the store has returned from it.
[[noreturn]] void PlayUntilKilled(const std::string& dataDir, int fd, std::uint32_t seed) {
    SessionConfig config;
    config.dataDir = dataDir;
    config.seed = seed;
    GameSession session(config);
    std::string error;
    if (!session.Boot(error)) {
        _exit(3);
    }
    SettingsStore& store = session.GetEngine().Settings();
    AutoplayBot bot;
    // Continues from the stored number, so the sequence keeps rising across kills and an
    // acknowledgement from an earlier cycle stays a valid lower bound.
    int sequence = store.GetInt(kSequenceKey);
    int won = GameManager::TotalLevelsPlayed();
    for (long frame = 0;; ++frame) {
        session.Frame();
        bot.Tick(session);
        if (frame % 7 == 0) {
            store.SetInt(kSequenceKey, ++sequence);
            Acknowledge(fd, "sequence " + std::to_string(sequence));
        }
        if (GameManager::TotalLevelsPlayed() != won) {
            won = GameManager::TotalLevelsPlayed();
            Acknowledge(fd, "won " + std::to_string(won));
        }
    }
}

std::string IntegrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    // Read-only mode makes a missing file an error instead of creating an empty database that
    // would pass the check.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW) {
            // The text belongs to the statement, so it is copied into `verdict` before the
            // finalize below frees it.
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        }
        sqlite3_finalize(check);
    }
    sqlite3_close(db);
    return verdict;
}

// Text that is not a number gives 0: no cycle runs, and the closing check for written progress
// fails.
int Cycles() {
    const char* cycles = std::getenv("CF_KILL_CYCLES");
    return cycles != nullptr ? std::atoi(cycles) : 50;
}

// A player's phone can kill the game at any moment. Progress written before the kill stays,
// the store stays whole, and a win is recorded entirely or not at all.
TEST(KillTest, ProgressSurvivesSigkillAtRandomMoments) {
    TempDir data;
    const std::string store = data.File("settings.db");
    const std::uint32_t seed = std::random_device{}();
    std::mt19937 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    int acknowledgedSequence = 0;
    int acknowledgedWins = 0;
    int maxWins = 0;
    for (int cycle = 0; cycle < Cycles(); ++cycle) {
        SCOPED_TRACE("kill " + std::to_string(cycle + 1));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            // Drawn after the fork from the child's copy of the generator, so the parent's own
            // series does not advance.
            PlayUntilKilled(data.Path().string(), fds[1], random());
        }
        // While the parent holds a write end, the draining loop below would never reach end of
        // file.
        close(fds[1]);
        // Kill while it plays: wait for the first write after its boot.
        std::string acknowledged;
        char buffer[4096];
        if (const ssize_t n = read(fds[0], buffer, sizeof buffer); n > 0) {
            acknowledged.append(buffer, static_cast<std::size_t>(n));
        }
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 600)(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // A child that left through `_exit`, with 3 for a failed boot or 4 for a failed
        // acknowledgement, is caught here.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own, status " << status;

        // Lines sent before the kill are still in the pipe; reading goes on until end of file.
        for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
            acknowledged.append(buffer, static_cast<std::size_t>(n));
        }
        close(fds[0]);
        std::istringstream lines(acknowledged);
        std::string what;
        int value = 0;
        // Later lines overwrite earlier ones. A cycle without a win keeps the count from the
        // cycles before it.
        while (lines >> what >> value) {
            (what == "won" ? acknowledgedWins : acknowledgedSequence) = value;
        }

        ASSERT_EQ(IntegrityCheck(store), "ok");
        LogCapture log;
        auto opened = SettingsStore::Open(store);
        ASSERT_NE(opened, nullptr);
        EXPECT_FALSE(log.Contains("unreadable"));
        // Not equality: a kill between the store's return and the acknowledgement can leave 42
        // stored with 41 reported.
        EXPECT_GE(opened->GetInt(kSequenceKey), acknowledgedSequence);
        const int wins = opened->GetInt("TotalLevelsPlayed");
        EXPECT_GE(wins, acknowledgedWins);
        // A win touches three settings that must agree: after three wins the count is 3, the stage
        // is 3 and the tutorial flag is 1.
        EXPECT_EQ(opened->GetInt("GameStageOn"), wins) << "a half-recorded win";
        EXPECT_EQ(opened->GetInt("DoneTutorial"), wins > 0 ? 1 : 0) << "a half-recorded win";
        maxWins = std::max(maxWins, wins);
    }
    std::cout << Cycles() << " kills; last acknowledged: " << acknowledgedSequence << " writes, "
              << acknowledgedWins << " wins; most wins stored: " << maxWins << "\n";
    EXPECT_GT(acknowledgedSequence, 0) << "nothing was written: the check saw no progress";
}

}  // namespace
}  // namespace cf::test

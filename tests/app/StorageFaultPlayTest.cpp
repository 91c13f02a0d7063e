#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/Autoplay.h"
#include "app/GameSession.h"
#include "app/StateDump.h"
#include "core/GameManager.h"
#include "platform/TempDir.h"
#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"
#include "screens/SaveNotice.h"
#include "support/StorageFaults.h"

namespace cf::test {
namespace {

// The sanitizers make play several times slower: there the small-volume run is a scaled copy.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

// What the file holds at the end of a run, as another program reads it.
std::string Stored(const std::string& path) {
    sqlite3* db = nullptr;
    std::string seen;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT key, value FROM settings WHERE key IN"
                       " ('Cash', 'Gem', 'TotalLevelsPlayed') ORDER BY key",
                       -1, &select, nullptr);
    while (sqlite3_step(select) == SQLITE_ROW) {
        seen += std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, 0))) + "=" +
                reinterpret_cast<const char*>(sqlite3_column_text(select, 1)) + " ";
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return seen;
}

struct PlayRun {
    std::string stored;
    bool noticeShown = false;
    /// The longest the store waited within one frame, in milliseconds.
    double longestWaitMs = 0.0;
};

/// The bot wins `levels` levels from a fresh store while `faulty(frame)` says whether the
/// disk refuses writes now; `start` (given the store's path) and `end` turn the refusal on and
/// off. `disk`, when given, counts the store's waits.
PlayRun Play(int levels, const StorageFaults* disk, const std::function<bool(long)>& faulty,
             const std::function<void(const std::string&)>& start,
             const std::function<void()>& end) {
    TempDir data;
    PlayRun run;
    {
        SessionConfig config;
        config.dataDir = data.Path().string();
        GameSession session(config);
        std::string error;
        EXPECT_TRUE(session.Boot(error)) << error;
        AutoplayBot bot;
        bool refusing = false;
        for (long frame = 0; GameManager::TotalLevelsPlayed() < levels; ++frame) {
            if (faulty(frame) != refusing) {
                refusing = !refusing;
                if (refusing) {
                    start(data.File("settings.db"));
                } else {
                    end();
                }
            }
            const std::int64_t slept = disk != nullptr ? disk->Slept() : 0;
            session.Frame();
            bot.Tick(session);
            if (disk != nullptr) {
                run.longestWaitMs =
                    std::max(run.longestWaitMs, static_cast<double>(disk->Slept() - slept) / 1000);
            }
            // The banner stays up for seconds; the dump, which is slow to build, is read once
            // it is.
            if (!run.noticeShown && frame % 10 == 0) {
                const SaveNotice* notice = session.GetEngine().FindObjectOfType<SaveNotice>();
                run.noticeShown = notice != nullptr && !notice->Shown().empty() &&
                                  BuildStateDump(session)["storage"]["notice"] ==
                                      "Progress can't be saved right now";
            }
            if (frame > 200000) {
                ADD_FAILURE() << "the bot did not win " << levels << " levels";
                break;
            }
        }
        if (refusing) {
            end();
        }
    }
    run.stored = Stored(data.File("settings.db"));
    return run;
}

// A disk that refuses writes for half a second now and then, at wins, level loads and coin
// flights alike: play goes on, the player is told, and once it takes writes again the store
// holds what a roomy disk holds.
TEST(StorageFaultPlay, ProgressOnADiskThatRefusesWritesAWhileEqualsARoomyRun) {
    constexpr int kLevels = 4;
    const PlayRun roomy = Play(
        kLevels, nullptr, [](long) { return false; }, [](const std::string&) {}, [] {});
    ASSERT_NE(roomy.stored.find("TotalLevelsPlayed=4"), std::string::npos) << roomy.stored;

    std::unique_ptr<StorageFaults> disk;
    sqlite3* lock = nullptr;
    struct Case {
        const char* name;
        std::function<void(const std::string&)> start;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"full", [&](const std::string&) { disk->SetFull(true); }, [&] { disk->SetFull(false); }},
        {"read-only", [&](const std::string&) { disk->SetReadOnly(true); },
         [&] { disk->SetReadOnly(false); }},
        {"locked",
         [&](const std::string& path) {
             sqlite3_open(path.c_str(), &lock);
             sqlite3_exec(lock, "BEGIN IMMEDIATE; INSERT INTO settings VALUES ('Other', 1)",
                          nullptr, nullptr, nullptr);
         },
         [&] {
             sqlite3_exec(lock, "ROLLBACK", nullptr, nullptr, nullptr);
             sqlite3_close(lock);
             lock = nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        disk = std::make_unique<StorageFaults>();
        LogCapture log;
        const PlayRun faulty = Play(
            kLevels, disk.get(), [](long frame) { return frame > 60 && frame % 300 < 30; }, c.start,
            c.end);
        disk.reset();
        EXPECT_EQ(faulty.stored, roomy.stored);
        EXPECT_TRUE(faulty.noticeShown);
        // A lock once held every write for 2 s: no frame may wait anything like it. (The wait
        // is what SQLite slept; the frames' clock time is the machine's load's to stretch.)
        EXPECT_LT(faulty.longestWaitMs, 50.0);
        if (std::string_view(c.name) == "locked") {
            EXPECT_GT(faulty.longestWaitMs, 0.0) << "the waits are seen";
        }
    }
}

// On a volume with 1 MiB free the write-ahead log once grew until it filled it (after about
// 15 wins), and every later win was lost.
TEST(StorageFaultPlay, ThirtyWinsOnAVolumeWithOneMebibyteFreeAreAllKept) {
    constexpr int kWins = kSanitized ? 12 : 30;
    StorageFaults disk;
    disk.SetCapacity(kSanitized ? 384 * 1024 : 1024 * 1024);
    const PlayRun run = Play(
        kWins, nullptr, [](long) { return false; }, [](const std::string&) {}, [] {});
    EXPECT_NE(run.stored.find("TotalLevelsPlayed=" + std::to_string(kWins)), std::string::npos)
        << run.stored;
}

}  // namespace
}  // namespace cf::test

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>

#include "TempDir.h"
#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"
#include "support/StorageFaults.h"

namespace cf {
namespace {

using Problem = SettingsStore::Problem;

// What another program reading the file sees under `key`: the value as text, or "absent".
std::string OnDisk(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    std::string seen = "absent";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &select, nullptr);
        sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(select) == SQLITE_ROW) {
            seen = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        }
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return seen;
}

// Another process holding the store's write lock, until it lets go.
class LockHolder {
public:
    explicit LockHolder(const std::string& path) {
        sqlite3_open(path.c_str(), &db_);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE; INSERT INTO settings VALUES ('Other', 1)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    ~LockHolder() { Release(); }
    void Release() {
        if (db_ != nullptr) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }

private:
    sqlite3* db_ = nullptr;
};

// Each way a disk can refuse writes for a while: play writes on, reads see every write, the
// player is owed one notice, nothing older ever replaces a kept value, and the first retry
// once the disk takes writes again saves all of it, the transactions whole.
TEST(SettingsStoreFaults, WritesTheDiskRefusesAreKeptAndSavedWhenItTakesThemAgain) {
    struct Case {
        const char* name;
        Problem problem;
        std::function<void(test::StorageFaults&, const std::string&)> start;
        std::function<void(test::StorageFaults&)> end;
    };
    std::unique_ptr<LockHolder> lock;
    const Case cases[] = {
        {"full", Problem::Full,
         [](test::StorageFaults& disk, const std::string&) { disk.SetFull(true); },
         [](test::StorageFaults& disk) { disk.SetFull(false); }},
        {"read-only", Problem::ReadOnly,
         [](test::StorageFaults& disk, const std::string&) { disk.SetReadOnly(true); },
         [](test::StorageFaults& disk) { disk.SetReadOnly(false); }},
        {"locked", Problem::Locked,
         [&lock](test::StorageFaults&, const std::string& path) {
             lock = std::make_unique<LockHolder>(path);
         },
         [&lock](test::StorageFaults&) { lock.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::StorageFaults disk;
        test::TempDir dir;
        const std::string path = dir.File("settings.db");
        auto store = SettingsStore::Open(path);
        store->SetFloat("Cash", 10.0f);
        store->SetString("Peg_0", "{}");

        c.start(disk, path);
        LogCapture log;
        const std::int64_t slept = disk.Slept();
        store->SetFloat("Cash", 25.0f);
        EXPECT_TRUE(store->Transaction([&] {
            store->SetInt("TotalLevelsPlayed", 4);
            store->DeleteKey("Peg_0");
        }));
        for (int i = 0; i < 20; ++i) {
            store->SetFloat("Cash", 30.0f + static_cast<float>(i));
        }
        EXPECT_LT(disk.Slept() - slept, 50000)
            << "refused writes wait (for a lock) a moment at most";
        EXPECT_EQ(store->SaveProblem(), c.problem);
        EXPECT_TRUE(store->NoticeOwed());
        EXPECT_EQ(log.Count("cannot save"), 1) << "logged once, not at every write";
        EXPECT_EQ(store->GetFloat("Cash"), 49.0f);
        EXPECT_EQ(store->GetInt("TotalLevelsPlayed"), 4);
        EXPECT_FALSE(store->HasKey("Peg_0"));
        EXPECT_EQ(store->UnsavedCount(), 3u);
        EXPECT_FALSE(store->RetrySaving());
        EXPECT_EQ(OnDisk(path, "Cash"), "10.0");
        EXPECT_EQ(OnDisk(path, "TotalLevelsPlayed"), "absent");

        c.end(disk);
        EXPECT_TRUE(store->RetrySaving());
        EXPECT_EQ(store->SaveProblem(), Problem::None);
        EXPECT_EQ(store->UnsavedCount(), 0u);
        EXPECT_EQ(OnDisk(path, "Cash"), "49.0");
        EXPECT_EQ(OnDisk(path, "TotalLevelsPlayed"), "4");
        EXPECT_EQ(OnDisk(path, "Peg_0"), "absent");
        EXPECT_EQ(OnDisk(path, "Other"), "absent");
    }
}

TEST(SettingsStoreFaults, ATransactionTheDiskRefusedNeverKeepsTheNextFromCommitting) {
    test::StorageFaults disk;
    test::TempDir dir;
    const std::string path = dir.File("settings.db");
    auto store = SettingsStore::Open(path);
    LogCapture log;
    disk.SetFull(true);
    EXPECT_TRUE(store->Transaction([&] {
        store->SetInt("A", 1);
        store->SetInt("B", 2);
    }));
    disk.SetFull(false);
    EXPECT_TRUE(store->Transaction([&] { store->SetInt("C", 3); }));
    EXPECT_EQ(store->UnsavedCount(), 0u);
    for (const char* key : {"A", "B", "C"}) {
        EXPECT_NE(OnDisk(path, key), "absent") << key;
    }
}

// The log would grow to thousands of pages before its first checkpoint; a small volume must
// keep taking commits all along.
TEST(SettingsStoreFaults, ASmallVolumeKeepsSavingBecauseTheLogStaysSmall) {
    test::StorageFaults disk;
    constexpr std::int64_t kCapacity = 256 * 1024;
    disk.SetCapacity(kCapacity);
    test::TempDir dir;
    const std::string path = dir.File("settings.db");
    {
        auto store = SettingsStore::Open(path);
        for (int win = 1; win <= 30; ++win) {
            for (int coin = 0; coin < 50; ++coin) {
                store->SetFloat("Cash", static_cast<float>(win * 100 + coin));
            }
            store->Transaction([&] {
                store->SetInt("TotalLevelsPlayed", win);
                for (int peg = 0; peg < 8; ++peg) {
                    store->SetString("Peg_" + std::to_string(peg), std::string(200, 'p'));
                }
            });
            ASSERT_EQ(store->SaveProblem(), Problem::None) << "win " << win;
        }
        EXPECT_LT(disk.Used(), kCapacity);
    }
    EXPECT_EQ(OnDisk(path, "TotalLevelsPlayed"), "30");
    EXPECT_EQ(OnDisk(path, "Cash"), "3049.0");
}

TEST(SettingsStoreFaults, AReadOnlyVolumeOpensWithWhatItHoldsInAnyLayout) {
    struct Case {
        const char* name;
        std::string sql;
    };
    const Case cases[] = {
        {"current", ""},
        {"another layout",
         "DROP TABLE settings; CREATE TABLE settings (key TEXT, value, extra);"
         "INSERT INTO settings VALUES ('Cash', 7.0, 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const std::string path = dir.File("settings.db");
        SettingsStore::Open(path)->SetFloat("Cash", 7.0f);
        if (!c.sql.empty()) {
            sqlite3* db = nullptr;
            sqlite3_open(path.c_str(), &db);
            ASSERT_EQ(sqlite3_exec(db, c.sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
        test::StorageFaults disk;
        disk.SetReadOnly(true);
        LogCapture log;
        for (int start = 0; start < 2; ++start) {
            auto store = SettingsStore::Open(path);
            EXPECT_NE(store->SaveProblem(), Problem::None);
            EXPECT_TRUE(store->NoticeOwed());
            EXPECT_EQ(store->GetFloat("Cash"), 7.0f);
            store->SetFloat("Cash", 9.0f);
            EXPECT_EQ(store->GetFloat("Cash"), 9.0f);
        }
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            ++files;
        }
        EXPECT_EQ(files, 1u) << "no copy and no log left beside it";

        auto store = SettingsStore::Open(path);
        store->SetFloat("Cash", 11.0f);
        disk.SetReadOnly(false);
        EXPECT_TRUE(store->RetrySaving());
        EXPECT_EQ(OnDisk(path, "Cash"), "11.0");
    }
}

}  // namespace
}  // namespace cf

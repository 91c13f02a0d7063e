#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <variant>

#include "TempDir.h"
#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"

namespace cf {
namespace {

namespace fs = std::filesystem;

// Reads in binary mode so that the bytes compare exactly. A file that cannot be opened gives an
// empty string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream is closed at the end of the statement, so the bytes are in the file before
// a store opens it.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The files in `dir` whose names start with `prefix`.
std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        // Searching backwards from position 0 can match only at the start of the name, which makes
        // this a prefix test.
        if (entry.path().filename().string().rfind(prefix, 0) == 0) {
            found.push_back(entry.path());
        }
    }
    return found;
}

TEST(SettingsStore, RoundTripsEveryTypeIncludingHostileKeysAndExtremes) {
    auto store = SettingsStore::OpenInMemory();
    ASSERT_NE(store, nullptr);
    // Used as a key, this would end a quoted SQL string and run a statement of its own if keys
    // were pasted into the SQL text.
    const std::string hostile = "'; DROP TABLE settings; --";

    for (int value : {0, -7, INT_MAX, INT_MIN}) {
        store->SetInt(hostile, value);
        EXPECT_EQ(store->GetInt(hostile, 99), value);
    }
    // SQLite keeps reals as 64-bit doubles, which hold any float exactly, so even the largest, the
    // smallest and infinity must compare equal.
    for (float value :
         {1.5f, -0.1f, std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
          std::numeric_limits<float>::infinity()}) {
        store->SetFloat("Cash", value);
        EXPECT_EQ(store->GetFloat("Cash", 99.0f), value);
    }
    // The explicit length of 10 keeps the part after the zero byte; built from the bare literal,
    // the string would end at "nul".
    for (const std::string& value : {std::string(), std::string("{\"upgrade\":\"Turret\"}"),
                                     std::string("h\xC3\xA9llo"), std::string("nul\0inside", 10)}) {
        store->SetString("Peg_0", value);
        EXPECT_EQ(store->GetString("Peg_0", "default"), value);
    }
    EXPECT_TRUE(store->HasKey(hostile));
    // Fourteen writes went to three keys, so a repeated write replaces the entry and does not add
    // one.
    EXPECT_EQ(store->All().size(), 3u);
}

TEST(SettingsStore, AbsentAndWrongTypedKeysReadAsTheDefault) {
    auto store = SettingsStore::OpenInMemory();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("VolumeEnabled", 1), 1);
    EXPECT_EQ(store->GetFloat("Cash", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("Peg_0", "none"), "none");
    EXPECT_EQ(store->GetInt("VolumeEnabled"), 0);
    EXPECT_FALSE(store->HasKey("VolumeEnabled"));

    // Types are not converted on reading: an int is not read as a float, the float 1.0 is not read
    // as an int, and the text "12" is not parsed as a number.
    store->SetInt("Level", 3);
    store->SetFloat("Gem", 1.0f);
    store->SetString("Name", "12");
    EXPECT_EQ(store->GetFloat("Level", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("Level", "d"), "d");
    EXPECT_EQ(store->GetInt("Gem", -1), -1);
    EXPECT_EQ(store->GetInt("Name", -1), -1);
    EXPECT_EQ(store->GetFloat("Name", -1.0f), -1.0f);

    // A write of another type replaces the value and its type.
    store->SetString("Level", "three");
    EXPECT_EQ(store->GetInt("Level", -1), -1);
    EXPECT_EQ(store->GetString("Level"), "three");
}

TEST(SettingsStore, DeletesOneKeyOrAll) {
    auto store = SettingsStore::OpenInMemory();
    ASSERT_NE(store, nullptr);
    store->SetInt("a", 1);
    store->SetString("b", "x");
    // Capturing starts here so that the empty log at the end shows that deleting a key that was
    // never set is silent too.
    LogCapture log;
    store->DeleteKey("a");
    store->DeleteKey("never-set");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("a", 5), 5);
    EXPECT_EQ(store->GetString("b"), "x");

    store->DeleteAll();
    EXPECT_TRUE(store->All().empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SettingsStore, WritesOfKeysNotYetReadReachTheFile) {
    test::TempDir dir;
    const std::string path = dir.File("settings.db");
    {
        auto first = SettingsStore::Open(path);
        first->SetInt("Gone", 1);
        first->SetInt("Same", 2);
        first->SetInt("Changed", 3);
    }
    {
        // A new run writes before it reads: none of these may be taken for a value held.
        auto store = SettingsStore::Open(path);
        store->DeleteKey("Gone");
        store->SetInt("Same", 2);
        store->SetInt("Changed", 4);
    }
    auto reopened = SettingsStore::Open(path);
    EXPECT_FALSE(reopened->HasKey("Gone"));
    EXPECT_EQ(reopened->GetInt("Same"), 2);
    EXPECT_EQ(reopened->GetInt("Changed"), 4);
}

TEST(SettingsStore, ListsEveryKeyWithItsTypeInByteOrder) {
    auto store = SettingsStore::OpenInMemory();
    ASSERT_NE(store, nullptr);
    store->SetString("b", "text");
    store->SetFloat("a", 0.5f);
    store->SetInt("B", 2);
    store->SetInt("A10", 10);
    store->SetInt("A2", 2);

    const std::vector<SettingsEntry> all = store->All();
    std::vector<std::string> keys;
    for (const SettingsEntry& entry : all) {
        keys.push_back(entry.key);
    }
    // Keys sort by byte value, so "A10" comes before "A2" because '1' is less than '2', and
    // capitals come before small letters. The indexes used below depend on this order.
    EXPECT_EQ(keys, (std::vector<std::string>{"A10", "A2", "B", "a", "b"}));
    EXPECT_EQ(all[2].Type(), SettingsType::Int);
    EXPECT_EQ(std::get<int>(all[2].value), 2);
    EXPECT_EQ(all[3].Type(), SettingsType::Float);
    EXPECT_EQ(std::get<float>(all[3].value), 0.5f);
    EXPECT_EQ(all[4].Type(), SettingsType::String);
    EXPECT_EQ(std::get<std::string>(all[4].value), "text");
}

TEST(SettingsStore, EveryWriteIsVisibleToAnotherConnectionAndAfterReopen) {
    test::TempDir dir;
    const std::string path = dir.File("settings.db");
    {
        auto writer = SettingsStore::Open(path);
        auto reader = SettingsStore::Open(path);
        ASSERT_NE(writer, nullptr);
        ASSERT_NE(reader, nullptr);
        writer->SetInt("TotalLevelsPlayed", 4);
        EXPECT_EQ(reader->GetInt("TotalLevelsPlayed"), 4);
        // A store reads each key from the file once and then keeps what it read or wrote (the
        // game is the file's one writer while it runs), so each write is in the file at once
        // for whoever opens it, while a store already open keeps its own view.
        reader->SetInt("TotalLevelsPlayed", 5);
        EXPECT_EQ(writer->GetInt("TotalLevelsPlayed"), 4);
        EXPECT_EQ(SettingsStore::Open(path)->GetInt("TotalLevelsPlayed"), 5);
        writer->SetFloat("Cash", 12.25f);
        writer->SetString("Peg_1", "{}");
        writer->DeleteKey("Peg_1");
    }
    auto reopened = SettingsStore::Open(path);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetInt("TotalLevelsPlayed"), 5);
    EXPECT_EQ(reopened->GetFloat("Cash"), 12.25f);
    EXPECT_FALSE(reopened->HasKey("Peg_1"));
}

std::string RandomBytes(std::size_t count) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(42);
    std::string bytes(count, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xff);
    }
    return bytes;
}

// A real store whose pages after the header page are overwritten.
std::string DamagedDatabase(const std::string& scratchPath) {
    {
        auto store = SettingsStore::Open(scratchPath);
        // The values alone come to 500 * 40 = 20000 bytes, well over one page of 4096, so there
        // are pages after the first to overwrite. The store is closed at the end of the block,
        // before the file is read.
        for (int i = 0; i < 500; ++i) {
            store->SetString("key" + std::to_string(i), std::string(40, 'x'));
        }
    }
    std::string bytes = ReadBytes(scratchPath);
    const std::size_t pageSize = 4096;
    const std::string garbage = RandomBytes(bytes.size() - pageSize);
    // The first page keeps its header, so the file still looks like an SQLite database and the
    // damage shows only when later pages are read.
    bytes.replace(pageSize, garbage.size(), garbage);
    return bytes;
}

TEST(SettingsStore, UnreadableFileIsMovedAsideAndAnEmptyStoreTakesItsPlace) {
    test::TempDir dir;
    struct Case {
        std::string name;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"text", "this is not a database\n"},
        {"noise", RandomBytes(8192)},
        {"damaged pages", DamagedDatabase(dir.File("scratch.db"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir caseDir;
        const std::string path = caseDir.File("settings.db");
        WriteBytes(path, c.bytes);

        LogCapture log;
        auto store = SettingsStore::Open(path);
        ASSERT_NE(store, nullptr);
        const std::vector<fs::path> aside =
            FilesStartingWith(caseDir.Path(), "settings.db.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), c.bytes);
        EXPECT_TRUE(log.Contains(aside[0].string()));
        EXPECT_TRUE(log.Contains(path));

        EXPECT_TRUE(store->All().empty());
        ASSERT_TRUE(store->Damage().has_value());
        EXPECT_TRUE(store->NoticeOwed()) << "the player hears of it";
        store->SetInt("GameStageOn", 2);
        EXPECT_EQ(store->GetInt("GameStageOn"), 2);
    }
}

TEST(SettingsStore, DamagedFileKeepsWhatIsStillReadable) {
    test::TempDir dir;
    const std::string path = dir.File("settings.db");
    {
        auto store = SettingsStore::Open(path);
        store->Transaction([&] {
            for (int i = 0; i < 500; ++i) {
                store->SetString("key" + std::to_string(1000 + i), std::string(40, 'x'));
            }
        });
    }
    // The last page holds the last keys: ruin it alone.
    std::string bytes = ReadBytes(path);
    const std::size_t pageSize = 4096;
    bytes.replace(bytes.size() - pageSize, pageSize, RandomBytes(pageSize));
    WriteBytes(path, bytes);

    LogCapture log;
    auto store = SettingsStore::Open(path);
    ASSERT_TRUE(store->Damage().has_value());
    const std::vector<std::string>& kept = store->Damage()->keptKeys;
    EXPECT_GT(kept.size(), 100u);
    EXPECT_LT(kept.size(), 500u);
    EXPECT_TRUE(log.Contains(std::to_string(kept.size()) + " keys still readable"));
    EXPECT_EQ(store->All().size(), kept.size());
    for (const std::string& key : kept) {
        EXPECT_EQ(store->GetString(key), std::string(40, 'x')) << key;
    }
    EXPECT_EQ(SettingsStore::Open(path)->All().size(), kept.size()) << "the kept keys are saved";
}

// Builds a database the way another version of the game might have left it.
void MakeDatabase(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // ASSERT_EQ needs a function that returns void, and on failure it leaves only this helper, not
    // the test that called it.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << message;
    sqlite3_free(message);
    // Closing here ends the raw connection before the store under test opens the same file.
    sqlite3_close(db);
}

TEST(SettingsStore, TablesOfAnotherLayoutKeepTheirDataInTheCurrentLayout) {
    struct Case {
        std::string name;
        std::string sql;
    };
    const std::vector<Case> cases = {
        {"extra NOT NULL column",
         "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL,"
         " changed INTEGER NOT NULL);"
         "INSERT INTO settings VALUES ('Coins', 5, 1), ('Name', 'Ann', 1)"},
        {"no primary key",
         "CREATE TABLE settings (key TEXT, value);"
         "INSERT INTO settings VALUES ('Coins', 3), ('Coins', 5), ('Name', 'Ann'), (NULL, 1)"},
        {"renamed columns",
         "CREATE TABLE settings (\"na\"\"me\" TEXT PRIMARY KEY, val);"
         "INSERT INTO settings VALUES ('Coins', 5), ('Name', 'Ann')"},
        // Layouts a later version might write.
        {"without rowid",
         "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
         "INSERT INTO settings VALUES ('Coins', 5), ('Name', 'Ann')"},
        {"a view",
         "CREATE TABLE entries (k TEXT, v, at INTEGER);"
         "INSERT INTO entries VALUES ('Coins', 5, 1), ('Name', 'Ann', 2);"
         "CREATE VIEW settings AS SELECT k AS key, v AS value FROM entries"},
        {"the copy's name taken",
         "CREATE TABLE settings (key TEXT, value, extra);"
         "INSERT INTO settings VALUES ('Coins', 5, 0), ('Name', 'Ann', 0);"
         "CREATE TABLE settings_current (x); INSERT INTO settings_current VALUES (1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const std::string path = dir.File("settings.db");
        MakeDatabase(path, c.sql);
        {
            LogCapture log;
            auto store = SettingsStore::Open(path);
            ASSERT_NE(store, nullptr);
            EXPECT_TRUE(log.Contains("another layout"));
            EXPECT_EQ(store->GetInt("Coins"), 5);
            EXPECT_EQ(store->GetString("Name"), "Ann");
            store->SetInt("Coins", 6);
            EXPECT_TRUE(log.Lines().size() == 1u) << "writes work in the current layout";
        }
        EXPECT_EQ(FilesStartingWith(dir.Path(), "settings.db.old-layout-").size(), 1u);
        LogCapture reopened;
        auto store = SettingsStore::Open(path);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("Coins"), 6);
        EXPECT_TRUE(reopened.Lines().empty()) << "migrated once";
    }
}

TEST(SettingsStore, AnEmptyFileIsLoggedAndBecomesAStore) {
    test::TempDir dir;
    const std::string path = dir.File("settings.db");
    // SQLite accepts a file of zero length as a new database, so this case is logged as
    // information and nothing has to be moved aside.
    WriteBytes(path, "");
    LogCapture log;
    auto store = SettingsStore::Open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(log.Contains("the file is empty", LogLevel::Info));
    store->SetInt("GameStageOn", 2);
    EXPECT_EQ(store->GetInt("GameStageOn"), 2);
}

TEST(SettingsStore, SecondCorruptionInTheSameSecondKeepsTheFirstCopy) {
    test::TempDir dir;
    const std::string path = dir.File("settings.db");
    LogCapture log;
    WriteBytes(path, "first garbage");
    // The returned store is destroyed at the end of the statement, which closes the file before
    // the next garbage is written to it.
    ASSERT_NE(SettingsStore::Open(path), nullptr);
    WriteBytes(path, "second garbage");
    ASSERT_NE(SettingsStore::Open(path), nullptr);

    std::vector<std::string> contents;
    for (const fs::path& file : FilesStartingWith(dir.Path(), "settings.db.corrupt-")) {
        contents.push_back(ReadBytes(file));
    }
    // Directory iteration has no set order, so the contents are sorted before they are compared.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first garbage", "second garbage"}));
}

TEST(SettingsStore, PlaceThatCannotHoldADatabaseKeepsWritesInMemoryAndTouchesNothing) {
    test::TempDir dir;
    fs::create_directory(dir.Path() / "a-directory");
    for (const std::string& path :
         {dir.File("missing/parent/settings.db"), dir.File("a-directory")}) {
        SCOPED_TRACE(path);
        LogCapture log;
        auto store = SettingsStore::Open(path);
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(log.Contains(path));
        EXPECT_FALSE(log.Contains(".corrupt-"));
        EXPECT_NE(store->SaveProblem(), SettingsStore::Problem::None);
        EXPECT_TRUE(store->NoticeOwed());
        store->SetInt("Level", 3);
        EXPECT_EQ(store->GetInt("Level"), 3);
        EXPECT_EQ(store->UnsavedCount(), 1u);
        EXPECT_FALSE(store->RetrySaving());
    }
    EXPECT_TRUE(fs::is_directory(dir.Path() / "a-directory"));
    EXPECT_FALSE(fs::exists(dir.Path() / "missing"));
}

TEST(SettingsStore, FailedWriteLogsTheKeyAndKeepsTheOldValue) {
    auto store = SettingsStore::OpenInMemory();
    ASSERT_NE(store, nullptr);
    store->SetFloat("Cash", 3.0f);
    LogCapture log;
    // SQLite has no NaN and turns a bound one into NULL, so the write must be refused and the
    // earlier 3.0 kept.
    store->SetFloat("Cash", std::nanf(""));
    EXPECT_TRUE(log.Contains("\"Cash\""));
    EXPECT_EQ(store->GetFloat("Cash"), 3.0f);
}

// A copy of the store kept elsewhere (the browser's) is refreshed when the revision moves:
// every change must move it, and reads and refused writes must not.
TEST(SettingsStore, RevisionMovesWithEveryChangeAndNothingElse) {
    auto store = SettingsStore::OpenInMemory();
    ASSERT_NE(store, nullptr);
    // The steps share one store and run in order: "delete" relies on the Level set by the first
    // step, and "delete all" needs entries that are still there.
    const struct {
        const char* what;
        std::function<void(SettingsStore&)> step;
        bool changes;
    } steps[] = {
        {"int", [](SettingsStore& s) { s.SetInt("Level", 2); }, true},
        {"float", [](SettingsStore& s) { s.SetFloat("Cash", 1.5f); }, true},
        {"string", [](SettingsStore& s) { s.SetString("Peg_0", "{}"); }, true},
        {"reads",
         [](SettingsStore& s) {
             s.GetInt("Level");
             s.HasKey("Cash");
             s.All();
         },
         false},
        {"refused NaN", [](SettingsStore& s) { s.SetFloat("Cash", std::nanf("")); }, false},
        {"delete", [](SettingsStore& s) { s.DeleteKey("Level"); }, true},
        {"transaction", [](SettingsStore& s) { s.Transaction([&s] { s.SetInt("Gem", 1); }); },
         true},
        {"delete all", [](SettingsStore& s) { s.DeleteAll(); }, true},
    };
    LogCapture log;
    for (const auto& step : steps) {
        const std::uint64_t before = store->Revision();
        step.step(*store);
        // Only whether the revision differs is compared, so it may move by any amount.
        EXPECT_EQ(store->Revision() != before, step.changes) << step.what;
    }
}

TEST(SettingsStore, NumbersBeyondTheIntRangeReadAsTheNearestIntWithAnError) {
    test::TempDir dir;
    const std::string path = dir.File("settings.db");
    // This temporary store creates the table with its current layout and closes at once, leaving
    // the file free for the raw connection below.
    SettingsStore::Open(path)->SetInt("Seed", 0);
    // Another program (or an older build) may have stored any 64-bit number.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO settings VALUES ('Big', 1099511627776),"
                           " ('Small', -1099511627776)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    auto store = SettingsStore::Open(path);
    ASSERT_NE(store, nullptr);
    LogCapture log;
    // 1099511627776 is 2 to the power 40, far above INT_MAX. Keeping just its low 32 bits would
    // give 0, which would look like a real value; the nearest int is returned instead.
    EXPECT_EQ(store->GetInt("Big"), INT_MAX);
    EXPECT_EQ(store->GetInt("Small"), INT_MIN);
    EXPECT_EQ(store->GetInt("Seed", 5), 0);
    EXPECT_TRUE(log.Contains("key \"Big\" holds 1099511627776"));
    EXPECT_TRUE(log.Contains("key \"Small\" holds -1099511627776"));
    // Two messages for three reads, as Seed is in range. The count is taken before All() so that
    // the listing cannot add to it.
    EXPECT_EQ(log.Count("outside the int range"), 2);
    // Big is entry 0 because keys are listed in byte order, ahead of Seed and Small.
    EXPECT_EQ(std::get<int>(store->All()[0].value), INT_MAX) << "the listing reads alike";
}

TEST(SettingsStore, TransactionKeepsAllOfItsWritesOrNone) {
    test::TempDir dir;
    const std::string path = dir.File("settings.db");
    {
        auto store = SettingsStore::Open(path);
        ASSERT_NE(store, nullptr);
        store->SetInt("Kept", 1);
        EXPECT_TRUE(store->Transaction([&] {
            store->SetInt("A", 1);
            store->Transaction([&] { store->DeleteKey("Kept"); });
            EXPECT_EQ(store->GetInt("A"), 1) << "reads see the writes made so far";
        }));

        LogCapture log;
        EXPECT_FALSE(store->Transaction([&] {
            store->SetInt("B", 2);
            store->DeleteKey("A");
            store->SetFloat("Cash", std::nanf(""));
            store->SetInt("C", 3);
        }));
        EXPECT_TRUE(log.Contains("none of its writes was kept"));
        EXPECT_EQ(store->GetInt("A"), 1) << "the store reads what the file kept";
        EXPECT_FALSE(store->HasKey("B"));
        store->SetInt("D", 4);
    }
    auto reopened = SettingsStore::Open(path);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetInt("A"), 1);
    EXPECT_FALSE(reopened->HasKey("Kept")) << "the nested transaction was part of the first";
    for (const char* undone : {"B", "C", "Cash"}) {
        EXPECT_FALSE(reopened->HasKey(undone)) << undone;
    }
    EXPECT_EQ(reopened->GetInt("D"), 4) << "a write after a failed transaction commits alone";
}

}  // namespace
}  // namespace cf

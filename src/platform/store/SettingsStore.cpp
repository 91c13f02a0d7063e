#include "platform/store/SettingsStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"

namespace cf {
namespace {
/// Folds one change (to every key without `key`) into `changes`.
void Remember(SettingsChanges& changes, std::optional<std::string_view> key,
              const SettingsChanges::Outcome& outcome) {
    if (!key) {
        changes.DeleteAll();
    } else if (outcome) {
        changes.Set(*key, *outcome);
    } else {
        changes.Delete(*key);
    }
}

constexpr const char* kMemoryPath = ":memory:";
// Another process (a tool reading the store) may hold the lock: a write waits this long at
// most and is kept in memory if the lock stays, so no frame stalls.
constexpr int kBusyTimeoutMs = 10;
// While saving fails, writes try the database again at most this often.
constexpr auto kRetryInterval = std::chrono::seconds(1);
// The write-ahead log is copied into the database every few pages and cut back to this size,
// so a nearly full volume still has room for the next commit.
constexpr const char* kLogLimits[] = {"PRAGMA wal_autocheckpoint=8",
                                      "PRAGMA journal_size_limit=65536"};

// Resets a shared prepared statement however its user returns, so the next use starts clean
// and no transaction is left open by a half-read result.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        // A reset keeps the bound values, so the bindings are cleared separately. They point into
        // the caller's text, which may be gone once the caller returns.
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    // A copy would reset the same statement a second time, possibly in the middle of its next use.
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    // Borrowed: the store finalizes it in its destructor.
    sqlite3_stmt* statement_;
};

// SQLite keeps 64-bit integers; cutting one to 32 bits would make 2^40 read as 0.
int NearestInt(std::int64_t stored) {
    // The clamp runs in 64 bits, before the cast: 2^40 becomes 2147483647 and -2^40 becomes
    // -2147483648.
    return static_cast<int>(std::clamp<std::int64_t>(stored, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// Extended result codes carry the primary code in their low byte, so the mask makes variants count
// too: SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff is 11, SQLITE_CORRUPT.
bool IsCorruption(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// An empty view may carry a null pointer, which SQLite would bind as NULL rather than "".
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_STATIC means SQLite keeps the pointer and makes no copy, so `text` must outlive the
    // step. The explicit length lets a view without a terminating zero be bound.
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(),
                      static_cast<int>(text.size()), SQLITE_STATIC);
}

// Copies the text out, since SQLite's pointer dies at the next step, reset or finalize. A NULL
// column gives an empty string.
std::string ColumnString(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) {
        return {};
    }
    // The byte count is asked for after the text, so it measures the UTF-8 form just fetched;
    // using it keeps any zero bytes inside the value.
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// Moves the database and its write-ahead log aside together; a log left behind would be
// replayed into the fresh database.
bool MoveAside(const std::string& path, std::string& aside, std::string& error) {
    namespace fs = std::filesystem;
    const std::string base = path + ".corrupt-" + std::to_string(std::time(nullptr));
    std::error_code ec;
    aside = base;
    // Two moves within one second would share a name, so "-1", "-2" and so on are tried until
    // neither the file nor its log exists. An error from `exists` counts as free and ends the
    // search.
    for (int n = 1; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    // The database goes first: if this rename fails, nothing has moved yet.
    fs::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        // A missing side file is normal, as SQLite removes both when the last connection closes in
        // good order.
        if (fs::exists(path + suffix, ec)) {
            fs::rename(path + suffix, aside + suffix, ec);
            if (ec) {
                error = "moving \"" + path + suffix + "\": " + ec.message();
                return false;
            }
        }
    }
    return true;
}

/// An identifier read from a database file, quoted for SQL (identifiers cannot be bound).
std::string QuoteIdentifier(const std::string& name) {
    // A quote inside the name is doubled, so a column called a"b becomes "a""b" and cannot end the
    // identifier early.
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    quoted += '"';
    return quoted;
}

/// One column of a table as `PRAGMA table_info` describes it.
struct Column {
    std::string name;
    std::string type;
    bool notNull = false;
    // 0 for a column outside the primary key, else its position in the key counted from 1.
    int primaryKey = 0;
};

// A table that does not exist yields no rows, hence an empty list, which `Setup` takes as the sign
// to create it. The name is pasted into the SQL unquoted, so it has to be a plain identifier.
std::vector<Column> ColumnsOf(sqlite3* db, const char* table) {
    std::vector<Column> columns;
    sqlite3_stmt* info = nullptr;
    const std::string sql = std::string("PRAGMA table_info(") + table + ")";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &info, nullptr) == SQLITE_OK) {
        while (sqlite3_step(info) == SQLITE_ROW) {
            columns.push_back({ColumnString(info, 1), ColumnString(info, 2),
                               sqlite3_column_int(info, 3) != 0, sqlite3_column_int(info, 5)});
        }
    }
    sqlite3_finalize(info);
    return columns;
}

/// The columns holding the keys and the values in a settings table of another layout: the
/// ones named key and value, else the only two there are.
std::optional<std::pair<std::string, std::string>> ReadableColumns(
    const std::vector<Column>& columns) {
    auto named = [&columns](const char* name) {
        // The iterator form: the browser build's standard library has no ranges algorithms.
        return std::any_of(columns.begin(), columns.end(),
                           [name](const Column& c) { return c.name == name; });
    };
    if (named("key") && named("value")) {
        return std::pair<std::string, std::string>("key", "value");
    }
    // With other names the order decides: columns (name, data) are read as key and value in that
    // sequence.
    if (columns.size() == 2) {
        return std::pair(columns[0].name, columns[1].name);
    }
    return std::nullopt;
}

// The value column must have no declared type: a declared one could convert what is stored, for
// instance a REAL column turning the integer 1 into 1.0, and `GetInt` would then no longer find an
// int.
bool IsCurrentLayout(const std::vector<Column>& columns) {
    return columns.size() == 2 && columns[0].name == "key" && columns[0].primaryKey == 1 &&
           columns[1].name == "value" && columns[1].type.empty() && columns[1].notNull;
}

// A column without a declared type keeps each value's storage class, which is the key's type.
std::string CreateTableSql(const std::string& table) {
    return "CREATE TABLE " + table +
           " (key TEXT PRIMARY KEY NOT NULL,"
           " value NOT NULL CHECK (typeof(value) IN ('integer', 'real', 'text')))";
}

bool HasRowid(sqlite3* db) {
    sqlite3_stmt* probe = nullptr;
    const bool has =
        sqlite3_prepare_v2(db, "SELECT rowid FROM settings", -1, &probe, nullptr) == SQLITE_OK;
    sqlite3_finalize(probe);
    return has;
}

SettingsValue ValueOf(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return NearestInt(sqlite3_column_int64(statement, column));
        case SQLITE_FLOAT:
            return static_cast<float>(sqlite3_column_double(statement, column));
        default:
            return ColumnString(statement, column);
    }
}

/// The keys and values of a settings table whose key and value columns are `readable`, as
/// text keys, in the order they were written where the table keeps one.
std::string SelectReadable(sqlite3* db, const std::pair<std::string, std::string>& readable) {
    const std::string key = QuoteIdentifier(readable.first);
    const std::string value = QuoteIdentifier(readable.second);
    return "SELECT CAST(" + key + " AS TEXT), " + value + " FROM settings WHERE " + key +
           " IS NOT NULL AND typeof(" + value + ") IN ('integer', 'real', 'text')" +
           (HasRowid(db) ? " ORDER BY rowid" : "");
}

/// Every key and value a settings table of any readable layout still yields, in order; stops
/// at the first row that cannot be read, keeping those before it.
std::vector<SettingsEntry> ReadRows(sqlite3* db) {
    std::vector<SettingsEntry> rows;
    const auto readable = ReadableColumns(ColumnsOf(db, "settings"));
    if (!readable) {
        return rows;
    }
    const std::string sql = SelectReadable(db, *readable);
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &select, nullptr) == SQLITE_OK) {
        while (sqlite3_step(select) == SQLITE_ROW) {
            rows.push_back({ColumnString(select, 0), ValueOf(select, 1)});
        }
    }
    sqlite3_finalize(select);
    return rows;
}

/// The rows of the file at `path` opened read-only (as an unchanging file when even that
/// fails, which a read-only volume needs for a database that keeps a write-ahead log).
std::vector<SettingsEntry> ReadFileRows(const std::string& path) {
    for (const std::string& name : {path, "file:" + path + "?immutable=1"}) {
        sqlite3* db = nullptr;
        std::vector<SettingsEntry> rows;
        if (sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
            SQLITE_OK) {
            rows = ReadRows(db);
        }
        const bool readable = sqlite3_errcode(db) == SQLITE_OK || !rows.empty();
        sqlite3_close(db);
        if (readable) {
            return rows;
        }
    }
    return {};
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool IsRefusedValue(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CONSTRAINT || primary == SQLITE_TOOBIG || primary == SQLITE_MISMATCH ||
           primary == SQLITE_RANGE;
}

SettingsStore::Problem ProblemOf(int code, int systemError) {
    using Problem = SettingsStore::Problem;
    switch (code & 0xff) {
        case SQLITE_FULL:
            return Problem::Full;
        case SQLITE_READONLY:
            return Problem::ReadOnly;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Problem::Locked;
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return Problem::Denied;
        default:
            break;
    }
    switch (systemError) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return Problem::Full;
        case EROFS:
            return Problem::ReadOnly;
        case EACCES:
        case EPERM:
            return Problem::Denied;
        default:
            return Problem::Unavailable;
    }
}

const char* ProblemName(SettingsStore::Problem problem) {
    switch (problem) {
        case SettingsStore::Problem::None:
            return "none";
        case SettingsStore::Problem::Full:
            return "full";
        case SettingsStore::Problem::ReadOnly:
            return "read-only";
        case SettingsStore::Problem::Locked:
            return "locked";
        case SettingsStore::Problem::Denied:
            return "denied";
        case SettingsStore::Problem::Unavailable:
            break;
    }
    return "unavailable";
}

void ApplyTo(std::map<std::string, SettingsValue, std::less<>>& values,
             const SettingsChanges& changes) {
    if (changes.ClearsAll()) {
        values.clear();
    }
    for (const auto& [key, outcome] : changes.Keys()) {
        if (outcome) {
            values.insert_or_assign(key, *outcome);
        } else {
            values.erase(key);
        }
    }
}

}  // namespace

const char* SettingsStore::ProblemText(Problem problem) {
    return ProblemName(problem);
}

// Taking a revision here gives even an unwritten store a number of its own.
SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) {
    Bump();
}

SettingsStore::~SettingsStore() {
    if (!unsaved_.Empty()) {
        Flush();
    }
    CloseDatabase();
}

void SettingsStore::CloseDatabase() {
    for (sqlite3_stmt** statement : {&select_, &upsert_, &delete_, &deleteAll_, &all_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
    known_ = {};
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::string& path) {
    std::string error;
    std::error_code ec;
    if (path != kMemoryPath && std::filesystem::is_regular_file(path, ec) &&
        std::filesystem::file_size(path, ec) == 0) {
        LogInfo("settings store \"" + path + "\": the file is empty; starting an empty store");
    }
    auto store = std::unique_ptr<SettingsStore>(new SettingsStore(path));
    OpenResult result = store->Setup(error);
    if (result == OpenResult::Corrupt && path != kMemoryPath) {
        // Read through the connection that found the damage: its close leaves no log behind.
        // Close before moving so no handle keeps writing to the old file.
        const std::vector<SettingsEntry> kept =
            store->db_ != nullptr ? ReadRows(store->db_) : std::vector<SettingsEntry>();
        store->CloseDatabase();
        std::string aside;
        std::string moveError;
        if (!MoveAside(path, aside, moveError)) {
            LogError("settings store \"" + path + "\": unreadable (" + error +
                     ") and could not be moved aside: " + moveError);
        } else {
            LogError("settings store \"" + path + "\": unreadable (" + error + "); moved it to \"" +
                     aside + "\" and started a store with the " + std::to_string(kept.size()) +
                     " keys still readable");
            store.reset(new SettingsStore(path));
            result = store->Setup(error);
        }
        store->damage_ = DamageReport{};
        store->noticeOwed_ = true;
        store->Transaction([&] {
            for (const SettingsEntry& entry : kept) {
                store->damage_->keptKeys.push_back(entry.key);
                store->Change(entry.key, entry.value);
            }
        });
    }
    if (result != OpenResult::Ok) {
        store->NoteFailure(result == OpenResult::ReadOnly ? "open it for writing (" + error + ")"
                                                          : "open it (" + error + ")",
                           result == OpenResult::ReadOnly ? Problem::ReadOnly : Problem::None);
        store->CloseDatabase();
        store->ReadSnapshot();
    }
    return store;
}

std::unique_ptr<SettingsStore> SettingsStore::OpenInMemory() {
    return Open(kMemoryPath);
}

void SettingsStore::ReadSnapshot() {
    snapshot_ = {};
    snapshot_.DeleteAll();
    if (path_ == kMemoryPath) {
        return;
    }
    for (const SettingsEntry& entry : ReadFileRows(path_)) {
        snapshot_.Set(entry.key, entry.value);
    }
}

SettingsStore::OpenResult SettingsStore::Setup(std::string& error) {
    const int opened =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (opened != SQLITE_OK) {
        error = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(opened);
        return IsCorruption(opened) ? OpenResult::Corrupt : OpenResult::Failed;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    // The first statement is the first read of the file: a file that is not a database fails
    // here. NORMAL is crash-safe under WAL; only the last commits can be lost on power loss.
    for (const char* sql :
         {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", kLogLimits[0], kLogLimits[1]}) {
        const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            error = sqlite3_errmsg(db_);
            return IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Failed;
        }
    }

    sqlite3_stmt* check = Prepare("PRAGMA quick_check", error);
    if (check == nullptr) {
        return OpenResult::Failed;
    }
    const int stepped = sqlite3_step(check);
    const std::string verdict = stepped == SQLITE_ROW ? ColumnString(check, 0) : "";
    sqlite3_finalize(check);
    if (stepped != SQLITE_ROW) {
        error = sqlite3_errmsg(db_);
        return IsCorruption(stepped) ? OpenResult::Corrupt : OpenResult::Failed;
    }
    if (verdict != "ok") {
        // The report spans lines; keep the log entry on one.
        std::string report = verdict;
        std::replace(report.begin(), report.end(), '\n', ' ');
        error = "integrity check failed: " + report;
        return OpenResult::Corrupt;
    }
    // SQLite opens a file it may not write read-only, without a word.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        error = "the file cannot be written";
        return OpenResult::ReadOnly;
    }

    const std::vector<Column> columns = ColumnsOf(db_, "settings");
    if (columns.empty()) {
        const int created =
            sqlite3_exec(db_, CreateTableSql("settings").c_str(), nullptr, nullptr, nullptr);
        if (created != SQLITE_OK) {
            error = sqlite3_errmsg(db_);
            return IsCorruption(created) ? OpenResult::Corrupt : OpenResult::Failed;
        }
    } else if (!IsCurrentLayout(columns) || !HasRowid(db_)) {
        const OpenResult migrated = Migrate(columns.size(), ReadableColumns(columns), error);
        if (migrated != OpenResult::Ok) {
            return migrated;
        }
    }

    select_ = Prepare("SELECT value FROM settings WHERE key = ?1", error);
    upsert_ = Prepare(
        "INSERT INTO settings (key, value) VALUES (?1, ?2)"
        " ON CONFLICT (key) DO UPDATE SET value = excluded.value",
        error);
    delete_ = Prepare("DELETE FROM settings WHERE key = ?1", error);
    deleteAll_ = Prepare("DELETE FROM settings", error);
    all_ = Prepare("SELECT key, value FROM settings ORDER BY key", error);
    if (select_ == nullptr || upsert_ == nullptr || delete_ == nullptr || deleteAll_ == nullptr ||
        all_ == nullptr) {
        // A database whose "settings" table has another shape is not ours.
        error = "not a settings database: " + error;
        return OpenResult::Corrupt;
    }
    return OpenResult::Ok;
}

bool SettingsStore::KeepOldLayout(std::string& aside, std::string& error) {
    namespace fs = std::filesystem;
    const std::string prefix = fs::path(path_).filename().string() + ".old-layout-";
    const std::string base = path_ + ".old-layout-" + std::to_string(std::time(nullptr));
    std::error_code ec;
    aside = base;
    for (int n = 1; fs::exists(aside, ec); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    sqlite3_stmt* vacuum = Prepare("VACUUM INTO ?1", error);
    if (vacuum == nullptr) {
        return false;
    }
    BindText(vacuum, 1, aside);
    const int copied = sqlite3_step(vacuum);
    sqlite3_finalize(vacuum);
    if (copied != SQLITE_DONE) {
        error = "keeping the old layout at \"" + aside + "\": " + sqlite3_errmsg(db_);
        fs::remove(aside, ec);
        return false;
    }
    // A copy that failed to migrate before is already there: keep that one alone.
    const std::string copy = ReadFileBytes(aside);
    for (const auto& entry : fs::directory_iterator(fs::path(path_).parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.path() != fs::path(aside) && name.rfind(prefix, 0) == 0 &&
            ReadFileBytes(entry.path().string()) == copy) {
            fs::remove(aside, ec);
            aside = entry.path().string();
            break;
        }
    }
    return true;
}

SettingsStore::OpenResult SettingsStore::Migrate(
    std::size_t columnCount, const std::optional<std::pair<std::string, std::string>>& readable,
    std::string& error) {
    if (!readable) {
        error = "not a settings database: its settings table has " + std::to_string(columnCount) +
                " columns, none of them named key and value";
        return OpenResult::Corrupt;
    }
    std::string aside;
    if (path_ != kMemoryPath && !KeepOldLayout(aside, error)) {
        return OpenResult::Failed;
    }
    // A later layout may hold any name; copy through one that is free.
    std::string fresh = "settings_current";
    for (int n = 2;; ++n) {
        sqlite3_stmt* probe = nullptr;
        const std::string sql = "SELECT 1 FROM sqlite_master WHERE name = '" + fresh + "'";
        sqlite3_prepare_v2(db_, sql.c_str(), -1, &probe, nullptr);
        const bool taken = sqlite3_step(probe) == SQLITE_ROW;
        sqlite3_finalize(probe);
        if (!taken) {
            break;
        }
        fresh = "settings_current_" + std::to_string(n);
    }
    bool isView = false;
    {
        sqlite3_stmt* type = nullptr;
        sqlite3_prepare_v2(db_, "SELECT type FROM sqlite_master WHERE name = 'settings'", -1, &type,
                           nullptr);
        isView = sqlite3_step(type) == SQLITE_ROW && ColumnString(type, 0) == "view";
        sqlite3_finalize(type);
    }
    // One transaction: a kill mid-way leaves the old table as it was.
    const std::string sql = "BEGIN IMMEDIATE;" + CreateTableSql(fresh) +
                            ";INSERT OR REPLACE INTO " + fresh + " (key, value) " +
                            SelectReadable(db_, *readable) + ";" +
                            (isView ? "DROP VIEW settings;" : "DROP TABLE settings;") +
                            "ALTER TABLE " + fresh + " RENAME TO settings;COMMIT";
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        error = std::string("copying to the current layout: ") +
                (message != nullptr ? message : sqlite3_errstr(rc));
        sqlite3_free(message);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Failed;
    }
    LogError("settings store \"" + path_ + "\": the settings table had another layout; copied " +
             "its keys and values into the current one" +
             (aside.empty() ? std::string() : " and kept the old file at \"" + aside + "\""));
    return OpenResult::Ok;
}

sqlite3_stmt* SettingsStore::Prepare(const char* sql, std::string& error) {
    sqlite3_stmt* statement = nullptr;
    // The persistent flag tells SQLite that the statement will be kept and reused for long.
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
        SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        sqlite3_finalize(statement);
        return nullptr;
    }
    return statement;
}

// If one store has reached 3, the next one opened starts at 4, not at 1.
void SettingsStore::Bump() {
    // One sequence for every store, so a store opened in another's place never repeats one.
    static std::uint64_t last = 0;
    revision_ = ++last;
}

SettingsStore::Problem SettingsStore::SaveProblem() const {
    if (problem_ == Problem::None && copyFailing_) {
        return Problem::Unavailable;
    }
    return problem_;
}

std::size_t SettingsStore::UnsavedCount() const {
    return unsaved_.Keys().size() + (unsaved_.ClearsAll() ? 1 : 0);
}

void SettingsStore::SetCopyFailing(bool failing) {
    if (failing && SaveProblem() == Problem::None) {
        noticeOwed_ = true;
    }
    copyFailing_ = failing;
}

void SettingsStore::ReportLostCopy() {
    DamageReport report;
    for (const SettingsEntry& entry : All()) {
        report.keptKeys.push_back(entry.key);
    }
    damage_ = std::move(report);
    noticeOwed_ = true;
}

void SettingsStore::NoteFailure(std::string_view what, Problem known) {
    const int code = db_ != nullptr ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN;
    Problem problem = known != Problem::None
                          ? known
                          : ProblemOf(code, db_ != nullptr ? sqlite3_system_errno(db_) : 0);
    // SQLite may not keep the reason a file could not be opened; the folder tells it.
    if (problem == Problem::Unavailable && path_ != kMemoryPath) {
        const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
        if (access(folder.empty() ? "." : folder.c_str(), W_OK) != 0) {
            problem = ProblemOf(SQLITE_IOERR, errno);
        }
    }
    lastFailure_ = Clock::now();
    if (problem_ == Problem::None) {
        LogError("settings store \"" + path_ + "\": cannot save (" + ProblemName(problem) +
                 ") trying to " + std::string(what) +
                 (db_ != nullptr && known == Problem::None ? ": " + std::string(sqlite3_errmsg(db_))
                                                           : std::string()) +
                 "; the progress is kept in memory and saved when the store can take it");
        if (!copyFailing_) {
            noticeOwed_ = true;
        }
    }
    problem_ = problem;
}

void SettingsStore::MakeRoom() {
    // Copying the log into the database and cutting it back may make room for the retry (a
    // full volume, a file-size limit). A lock held elsewhere would only make it wait.
    if (db_ != nullptr && problem_ != Problem::None && problem_ != Problem::Locked) {
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
}

void SettingsStore::NoteSaved() {
    if (problem_ != Problem::None) {
        LogInfo("settings store \"" + path_ + "\": saving again");
        problem_ = Problem::None;
    }
}

bool SettingsStore::Attach() {
    if (db_ != nullptr) {
        return true;
    }
    std::string error;
    const OpenResult result = Setup(error);
    if (result != OpenResult::Ok) {
        NoteFailure("open it (" + error + ")",
                    result == OpenResult::ReadOnly ? Problem::ReadOnly : Problem::None);
        CloseDatabase();
        return false;
    }
    snapshot_ = {};
    return true;
}

SettingsChanges::Outcome SettingsStore::Read(std::string_view key) {
    if (inTransaction_) {
        if (auto staged = staged_.Find(key)) {
            return *staged;
        }
    }
    if (auto unsaved = unsaved_.Find(key)) {
        return *unsaved;
    }
    if (db_ == nullptr) {
        return snapshot_.Find(key).value_or(std::nullopt);
    }
    return ReadDatabase(key);
}

SettingsChanges::Outcome SettingsStore::ReadDatabase(std::string_view key) {
    if (auto known = known_.Find(key)) {
        return *known;
    }
    StatementUse use(select_);
    BindText(select_, 1, key);
    const int rc = sqlite3_step(select_);
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE) {
            LogError("settings store \"" + path_ + "\": could not read key \"" + std::string(key) +
                     "\": " + sqlite3_errmsg(db_));
        } else {
            known_.Delete(key);
        }
        return std::nullopt;
    }
    if (sqlite3_column_type(select_, 0) == SQLITE_INTEGER) {
        const std::int64_t stored = sqlite3_column_int64(select_, 0);
        const int nearest = NearestInt(stored);
        if (nearest != stored) {
            LogError("settings store \"" + path_ + "\": key \"" + std::string(key) + "\" holds " +
                     std::to_string(stored) + ", outside the int range; read as " +
                     std::to_string(nearest));
        }
        known_.Set(key, SettingsValue(nearest));
        return SettingsValue(nearest);
    }
    SettingsValue value = ValueOf(select_, 0);
    known_.Set(key, value);
    return value;
}

int SettingsStore::GetInt(std::string_view key, int def) {
    const auto value = Read(key);
    const int* stored = value ? std::get_if<int>(&*value) : nullptr;
    return stored != nullptr ? *stored : def;
}

float SettingsStore::GetFloat(std::string_view key, float def) {
    const auto value = Read(key);
    const float* stored = value ? std::get_if<float>(&*value) : nullptr;
    return stored != nullptr ? *stored : def;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view def) {
    const auto value = Read(key);
    const std::string* stored = value ? std::get_if<std::string>(&*value) : nullptr;
    return stored != nullptr ? *stored : std::string(def);
}

bool SettingsStore::HasKey(std::string_view key) {
    return Read(key).has_value();
}

void SettingsStore::SetInt(std::string_view key, int value) {
    Change(key, SettingsValue(value));
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        LogError("settings store \"" + path_ + "\": could not write key \"" + std::string(key) +
                 "\": NaN cannot be stored");
        transactionRefused_ = inTransaction_;
        return;
    }
    Change(key, SettingsValue(value));
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    Change(key, SettingsValue(std::string(value)));
}

void SettingsStore::DeleteKey(std::string_view key) {
    Change(key, std::nullopt);
}

void SettingsStore::DeleteAll() {
    Change(std::nullopt, std::nullopt);
}

SettingsStore::WriteResult SettingsStore::WriteToDatabase(std::optional<std::string_view> key,
                                                          const SettingsChanges::Outcome& outcome) {
    sqlite3_stmt* statement = !key ? deleteAll_ : outcome ? upsert_ : delete_;
    StatementUse use(statement);
    if (key) {
        BindText(statement, 1, *key);
    }
    if (key && outcome) {
        if (const int* i = std::get_if<int>(&*outcome)) {
            sqlite3_bind_int(statement, 2, *i);
        } else if (const float* f = std::get_if<float>(&*outcome)) {
            sqlite3_bind_double(statement, 2, static_cast<double>(*f));
        } else {
            BindText(statement, 2, std::get<std::string>(*outcome));
        }
    }
    const std::string shown = key ? "key \"" + std::string(*key) + "\"" : "every key";
    if (sqlite3_step(statement) != SQLITE_DONE) {
        if (IsRefusedValue(sqlite3_extended_errcode(db_))) {
            LogError("settings store \"" + path_ + "\": refused " + shown + ": " +
                     sqlite3_errmsg(db_));
            return WriteResult::Refused;
        }
        NoteFailure("write " + shown);
        return WriteResult::Failed;
    }
    Remember(known_, key, outcome);
    if (writeHook_ && key) {
        writeHook_(*key);
    }
    return WriteResult::Done;
}

void SettingsStore::Change(std::optional<std::string_view> key,
                           const SettingsChanges::Outcome& outcome) {
    auto remember = [&](SettingsChanges& changes) { Remember(changes, key, outcome); };
    Bump();
    if (inTransaction_) {
        remember(staged_);
        if (transactionInDatabase_) {
            const WriteResult result = WriteToDatabase(key, outcome);
            transactionInDatabase_ = result == WriteResult::Done;
            transactionRefused_ = transactionRefused_ || result == WriteResult::Refused;
        }
        return;
    }
    if (db_ != nullptr && unsaved_.Empty()) {
        // A value the file holds already needs no write (the game writes some at every level).
        if (const auto known = key ? known_.Find(*key) : std::nullopt; known && *known == outcome) {
            return;
        }
        const WriteResult result = WriteToDatabase(key, outcome);
        if (result == WriteResult::Done) {
            NoteSaved();
        }
        if (result != WriteResult::Failed) {
            return;
        }
        MakeRoom();
    }
    remember(unsaved_);
    FlushIfDue();
}

bool SettingsStore::Begin() {
    return sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
}

void SettingsStore::RollBackIfOpen() {
    // What the undone writes left in `known_` is no longer so, whether SQLite undid them
    // already or does now.
    known_ = {};
    // A failed statement or COMMIT can leave the transaction open; undo it so the next write
    // commits alone.
    if (db_ != nullptr && !sqlite3_get_autocommit(db_)) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

bool SettingsStore::Flush() {
    if (!Attach()) {
        return false;
    }
    if (unsaved_.Empty()) {
        NoteSaved();
        return true;
    }
    if (!Begin()) {
        NoteFailure("begin a transaction");
        return false;
    }
    bool failed =
        unsaved_.ClearsAll() && WriteToDatabase(std::nullopt, std::nullopt) == WriteResult::Failed;
    for (const auto& [key, outcome] : unsaved_.Keys()) {
        if (failed) {
            break;
        }
        // A refused change is logged and dropped: it would be refused at every retry.
        failed = WriteToDatabase(key, outcome) == WriteResult::Failed;
    }
    if (!failed && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        unsaved_ = {};
        NoteSaved();
        return true;
    }
    if (!failed) {
        NoteFailure("commit the kept changes");
    }
    RollBackIfOpen();
    MakeRoom();
    return false;
}

void SettingsStore::FlushIfDue() {
    if (Clock::now() - lastFailure_ >= kRetryInterval) {
        Flush();
    }
}

bool SettingsStore::RetrySaving() {
    return Flush() && !copyFailing_;
}

bool SettingsStore::Transaction(const std::function<void()>& writes) {
    if (inTransaction_) {
        writes();
        return !transactionRefused_;
    }
    inTransaction_ = true;
    transactionRefused_ = false;
    staged_ = {};
    // IMMEDIATE takes the write lock at once, so no other process can slip in between. With
    // changes already waiting, this one waits behind them, in memory.
    transactionInDatabase_ = false;
    if (db_ != nullptr && unsaved_.Empty()) {
        transactionInDatabase_ = Begin();
        if (!transactionInDatabase_) {
            NoteFailure("begin a transaction");
        }
    }
    writes();
    inTransaction_ = false;
    const SettingsChanges staged = std::move(staged_);
    staged_ = {};
    const bool began = transactionInDatabase_;
    transactionInDatabase_ = false;
    if (transactionRefused_) {
        RollBackIfOpen();
        Bump();  // the undone writes change what reads see
        LogError("settings store \"" + path_ +
                 "\": a transaction failed; none of its writes was kept");
        return false;
    }
    if (began) {
        if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
            NoteSaved();
            return true;
        }
        NoteFailure("commit a transaction");
    }
    RollBackIfOpen();
    MakeRoom();
    unsaved_.Append(staged);
    // A transaction is worth a try at once (they are few: a win, a purchase), so one that
    // could not commit never holds back the next.
    if (!began) {
        Flush();
    }
    return true;
}

void SettingsStore::SetWriteHook(std::function<void(std::string_view key)> hook) {
    // An empty function switches the hook off.
    writeHook_ = std::move(hook);
}

std::vector<SettingsEntry> SettingsStore::All() {
    std::map<std::string, SettingsValue, std::less<>> values;
    if (db_ == nullptr) {
        ApplyTo(values, snapshot_);
    } else {
        StatementUse use(all_);
        int rc = sqlite3_step(all_);
        for (; rc == SQLITE_ROW; rc = sqlite3_step(all_)) {
            values.insert_or_assign(ColumnString(all_, 0), ValueOf(all_, 1));
        }
        if (rc != SQLITE_DONE) {
            LogError("settings store \"" + path_ +
                     "\": could not list the keys: " + sqlite3_errmsg(db_));
        }
    }
    ApplyTo(values, unsaved_);
    if (inTransaction_) {
        ApplyTo(values, staged_);
    }
    std::vector<SettingsEntry> entries;
    entries.reserve(values.size());
    for (auto& [key, value] : values) {
        entries.push_back({key, std::move(value)});
    }
    return entries;
}

}  // namespace cf

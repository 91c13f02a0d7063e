/*
 * Opens, checks and serves a one-table SQLite database of keys and values. `Open` builds a store
 * and runs `Setup`, which configures the connection, checks the file, creates or migrates the
 * table and prepares the statements the store reuses until it is destroyed; a corrupt result makes
 * `Open` move the file aside and try once more with a fresh one. Reads and writes borrow those
 * statements under a `StatementUse`, so they work only after `Setup` has succeeded. A failed write
 * marks the open transaction as failed, and `Transaction` reads that mark to choose between commit
 * and rollback.
 */
#include "platform/store/SettingsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"

namespace cf {
namespace {

// SQLite's own name for a database without a file; `Open` and `Migrate` compare against it to skip
// the steps that copy or move files.
constexpr const char* kMemoryPath = ":memory:";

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

}  // namespace

// Taking a revision here gives even an unwritten store a number of its own.
SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) {
    Bump();
}

SettingsStore::~SettingsStore() {
    // Statements go before the connection, because `sqlite3_close` refuses to close while any
    // remain. After a failed `Setup` some pointers are still null, which both calls accept.
    for (sqlite3_stmt* statement : {select_, upsert_, delete_, deleteAll_, all_}) {
        sqlite3_finalize(statement);
    }
    sqlite3_close(db_);
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::string& path) {
    std::string error;
    std::error_code ec;
    // SQLite accepts a zero-length file as a new database, so this only leaves a trace in the log
    // that earlier contents may be gone; opening continues as usual.
    if (path != kMemoryPath && std::filesystem::is_regular_file(path, ec) &&
        std::filesystem::file_size(path, ec) == 0) {
        LogInfo("settings store \"" + path + "\": the file is empty; starting an empty store");
    }
    auto store = std::unique_ptr<SettingsStore>(new SettingsStore(path));
    OpenResult result = store->Setup(error);
    if (result == OpenResult::Corrupt && path != kMemoryPath) {
        // Close before moving so no handle keeps writing to the old file.
        store.reset();
        std::string aside;
        std::string moveError;
        if (!MoveAside(path, aside, moveError)) {
            LogError("settings store \"" + path + "\": unreadable (" + error +
                     ") and could not be moved aside: " + moveError);
            return nullptr;
        }
        LogError("settings store \"" + path + "\": unreadable (" + error + "); moved it to \"" +
                 aside + "\" and started an empty store");
        store.reset(new SettingsStore(path));
        // The second attempt is the last: any result but Ok now ends in nullptr.
        result = store->Setup(error);
    }
    if (result != OpenResult::Ok) {
        LogError("settings store \"" + path + "\": cannot open: " + error);
        return nullptr;
    }
    return store;
}

std::unique_ptr<SettingsStore> SettingsStore::OpenInMemory() {
    return Open(kMemoryPath);
}

SettingsStore::OpenResult SettingsStore::Setup(std::string& error) {
    const int opened =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (opened != SQLITE_OK) {
        // A failed open normally still yields a handle, which holds the message and is closed by
        // the destructor; it is null only when SQLite could not allocate one.
        error = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(opened);
        return IsCorruption(opened) ? OpenResult::Corrupt : OpenResult::Failed;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Another process (a tool reading the store) may hold the lock for a moment.
    sqlite3_busy_timeout(db_, 2000);

    // The first statement is the first read of the file: a file that is not a database fails
    // here. NORMAL is crash-safe under WAL; only the last commits can be lost on power loss.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL"}) {
        const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            error = sqlite3_errmsg(db_);
            return IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Failed;
        }
    }

    // Reads only the first row of the result, which is "ok" for a sound file and otherwise
    // describes a problem.
    sqlite3_stmt* check = Prepare("PRAGMA quick_check", error);
    if (check == nullptr) {
        return OpenResult::Failed;
    }
    const int stepped = sqlite3_step(check);
    // The verdict is copied before the finalize below frees the row it comes from.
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

    const std::vector<Column> columns = ColumnsOf(db_, "settings");
    if (columns.empty()) {
        const int created =
            sqlite3_exec(db_, CreateTableSql("settings").c_str(), nullptr, nullptr, nullptr);
        if (created != SQLITE_OK) {
            error = sqlite3_errmsg(db_);
            return IsCorruption(created) ? OpenResult::Corrupt : OpenResult::Failed;
        }
    } else if (!IsCurrentLayout(columns)) {
        const OpenResult migrated = Migrate(columns.size(), ReadableColumns(columns), error);
        if (migrated != OpenResult::Ok) {
            return migrated;
        }
    }

    // These are prepared last because the table they name must exist in its current layout first.
    select_ = Prepare("SELECT value FROM settings WHERE key = ?1", error);
    // One statement serves insert and overwrite; `excluded.value` is the newly bound value, and
    // its type replaces the old one along with it.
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

SettingsStore::OpenResult SettingsStore::Migrate(
    std::size_t columnCount, const std::optional<std::pair<std::string, std::string>>& readable,
    std::string& error) {
    // Reporting Corrupt makes `Open` move the whole file aside, so a foreign table is kept rather
    // than altered.
    if (!readable) {
        error = "not a settings database: its settings table has " + std::to_string(columnCount) +
                " columns, none of them named key and value";
        return OpenResult::Corrupt;
    }
    std::string aside;
    if (path_ != kMemoryPath) {
        // The old file stays as it was, beside the store, in case the copy loses something.
        const std::string base = path_ + ".old-layout-" + std::to_string(std::time(nullptr));
        std::error_code ec;
        aside = base;
        // `VACUUM INTO` refuses a target that already has content, so a free name is found first.
        for (int n = 1; std::filesystem::exists(aside, ec); ++n) {
            aside = base + "-" + std::to_string(n);
        }
        // The backup has to be finished before the BEGIN below, since VACUUM cannot run inside a
        // transaction.
        sqlite3_stmt* vacuum = Prepare("VACUUM INTO ?1", error);
        if (vacuum == nullptr) {
            return OpenResult::Failed;
        }
        BindText(vacuum, 1, aside);
        const int copied = sqlite3_step(vacuum);
        sqlite3_finalize(vacuum);
        if (copied != SQLITE_DONE) {
            error = "keeping the old layout at \"" + aside + "\": " + sqlite3_errmsg(db_);
            return OpenResult::Failed;
        }
    }
    // The copy skips null keys and values that are null or blobs, which the new table's
    // constraints would reject, failing the whole copy. Keys that become equal as text, such as
    // the integer 1 and the text '1', collapse into one row; copying in rowid order lets the later
    // one win.
    const std::string key = QuoteIdentifier(readable->first);
    const std::string value = QuoteIdentifier(readable->second);
    // One transaction: a kill mid-way leaves the old table as it was.
    const std::string sql = "BEGIN IMMEDIATE;" + CreateTableSql("settings_current") +
                            ";INSERT OR REPLACE INTO settings_current (key, value) SELECT CAST(" +
                            key + " AS TEXT), " + value + " FROM settings WHERE " + key +
                            " IS NOT NULL AND typeof(" + value +
                            ") IN ('integer', 'real', 'text') ORDER BY rowid;"
                            "DROP TABLE settings;"
                            "ALTER TABLE settings_current RENAME TO settings;"
                            "COMMIT";
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
    // `sqlite3_exec` stops at the first failing statement, so COMMIT was not carried out and the
    // rollback restores the old table. The message is copied into `error` before it is freed.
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

// Call this straight after the failing step: the reason comes from the connection's latest error,
// which another SQLite call could replace.
void SettingsStore::LogFailure(std::string_view what, std::string_view key) {
    LogError("settings store \"" + path_ + "\": could not " + std::string(what) + " key \"" +
             std::string(key) + "\": " + sqlite3_errmsg(db_));
}

// Leaves `select_` on the found row so the caller can read column 0, and so the caller must
// already hold a `StatementUse`. A failed read is logged and then looks like a missing key; 0 is
// free for that because SQLite's type codes start at 1.
int SettingsStore::StepRead(std::string_view key) {
    BindText(select_, 1, key);
    const int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        return sqlite3_column_type(select_, 0);
    }
    if (rc != SQLITE_DONE) {
        LogFailure("read", key);
    }
    return 0;
}

// If one store has reached 3, the next one opened starts at 4, not at 1.
void SettingsStore::Bump() {
    // One sequence for every store, so a store opened in another's place never repeats one.
    static std::uint64_t last = 0;
    revision_ = ++last;
}

void SettingsStore::RunWrite(sqlite3_stmt* statement, std::string_view key, std::string_view what) {
    if (sqlite3_step(statement) != SQLITE_DONE) {
        LogFailure(what, key);
        // Inside a transaction this dooms all of it, and a later successful write does not clear
        // the mark.
        transactionFailed_ = inTransaction_;
        return;
    }
    // The hook runs before the revision moves, so `Revision` still gives the old number inside it.
    if (writeHook_) {
        writeHook_(key);
    }
    Bump();
}

int SettingsStore::GetInt(std::string_view key, int def) {
    StatementUse use(select_);
    // The type is tested before the value is read, because SQLite would otherwise convert: the
    // text '12' would come back as 12.
    if (StepRead(key) != SQLITE_INTEGER) {
        return def;
    }
    const std::int64_t stored = sqlite3_column_int64(select_, 0);
    const int nearest = NearestInt(stored);
    if (nearest != stored) {
        LogError("settings store \"" + path_ + "\": key \"" + std::string(key) + "\" holds " +
                 std::to_string(stored) + ", outside the int range; read as " +
                 std::to_string(nearest));
    }
    return nearest;
}

// An int does not count as a float: after `SetInt("a", 1)`, `GetFloat("a")` gives `def`.
float SettingsStore::GetFloat(std::string_view key, float def) {
    StatementUse use(select_);
    return StepRead(key) == SQLITE_FLOAT ? static_cast<float>(sqlite3_column_double(select_, 0))
                                         : def;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view def) {
    StatementUse use(select_);
    return StepRead(key) == SQLITE_TEXT ? ColumnString(select_, 0) : std::string(def);
}

void SettingsStore::SetInt(std::string_view key, int value) {
    StatementUse use(upsert_);
    BindText(upsert_, 1, key);
    sqlite3_bind_int(upsert_, 2, value);
    RunWrite(upsert_, key, "write");
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    StatementUse use(upsert_);
    BindText(upsert_, 1, key);
    // SQLite turns NaN into NULL, which the NOT NULL column rejects, so the write fails, is logged
    // and leaves the previous value in place.
    sqlite3_bind_double(upsert_, 2, static_cast<double>(value));
    RunWrite(upsert_, key, "write");
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    StatementUse use(upsert_);
    BindText(upsert_, 1, key);
    BindText(upsert_, 2, value);
    RunWrite(upsert_, key, "write");
}

bool SettingsStore::HasKey(std::string_view key) {
    StatementUse use(select_);
    return StepRead(key) != 0;
}

// Deleting an absent key still completes as a statement, so the write hook runs and the revision
// moves then too.
void SettingsStore::DeleteKey(std::string_view key) {
    StatementUse use(delete_);
    BindText(delete_, 1, key);
    RunWrite(delete_, key, "delete");
}

// Steps the statement itself instead of using `RunWrite`, as there is no single key to report; the
// write hook is not called.
void SettingsStore::DeleteAll() {
    StatementUse use(deleteAll_);
    if (sqlite3_step(deleteAll_) != SQLITE_DONE) {
        LogError("settings store \"" + path_ +
                 "\": could not delete every key: " + sqlite3_errmsg(db_));
        transactionFailed_ = inTransaction_;
        return;
    }
    Bump();
}

bool SettingsStore::Execute(const char* sql, std::string_view what) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        LogError("settings store \"" + path_ + "\": could not " + std::string(what) + ": " +
                 sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

bool SettingsStore::Transaction(const std::function<void()>& writes) {
    if (inTransaction_) {
        // The joined writes belong to the outer transaction, which alone commits. The result
        // covers every write so far, and false here means the outer one will be undone as well.
        writes();
        return !transactionFailed_;
    }
    // IMMEDIATE takes the write lock at once, so no other process can slip in between.
    if (!Execute("BEGIN IMMEDIATE", "begin a transaction")) {
        return false;
    }
    inTransaction_ = true;
    transactionFailed_ = false;
    // A failing write does not interrupt `writes`; the remaining ones still run and are undone
    // with the rest.
    writes();
    inTransaction_ = false;
    // A marked failure skips COMMIT altogether and goes to the rollback.
    if (!transactionFailed_ && Execute("COMMIT", "commit a transaction")) {
        return true;
    }
    // A failed COMMIT can leave the transaction open; undo it so the next write commits alone.
    if (!sqlite3_get_autocommit(db_)) {
        // Some errors, such as a full disk, can make SQLite roll back by itself; a second ROLLBACK
        // would then fail, hence the autocommit test around this.
        Execute("ROLLBACK", "undo a transaction");
    }
    Bump();  // the undone writes change what reads see
    LogError("settings store \"" + path_ + "\": a transaction failed; none of its writes was kept");
    return false;
}

void SettingsStore::SetWriteHook(std::function<void(std::string_view key)> hook) {
    // An empty function switches the hook off.
    writeHook_ = std::move(hook);
}

std::vector<SettingsEntry> SettingsStore::All() {
    StatementUse use(all_);
    std::vector<SettingsEntry> entries;
    // `rc` outlives the loop to tell the end of the rows from an error; after an error the entries
    // read so far are still returned.
    int rc = sqlite3_step(all_);
    for (; rc == SQLITE_ROW; rc = sqlite3_step(all_)) {
        SettingsEntry entry;
        entry.key = ColumnString(all_, 0);
        switch (sqlite3_column_type(all_, 1)) {
            case SQLITE_INTEGER:
                // Clamped as in `GetInt`, but without a log entry.
                entry.value = NearestInt(sqlite3_column_int64(all_, 1));
                break;
            case SQLITE_FLOAT:
                entry.value = static_cast<float>(sqlite3_column_double(all_, 1));
                break;
            // The table's CHECK admits only integer, real and text, so this is the text case.
            default:
                entry.value = ColumnString(all_, 1);
                break;
        }
        entries.push_back(std::move(entry));
    }
    if (rc != SQLITE_DONE) {
        LogError("settings store \"" + path_ +
                 "\": could not list the keys: " + sqlite3_errmsg(db_));
    }
    return entries;
}

}  // namespace cf

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/SettingsEntry.h"

struct sqlite3;
struct sqlite3_stmt;

namespace cf {

/// Player settings: named int, float and string values in one SQLite database. Every write
/// commits at once, unless it runs inside `Transaction`; every read goes to the database, so
/// nothing held here can go stale. A read of a key stored with another type returns the
/// default, as for a missing key.
class SettingsStore {
public:
    /// Opens or creates the store at `path`. A file that is not a readable settings database is
    /// moved aside to "<path>.corrupt-<unix time>" and an empty store takes its place. Returns
    /// nullptr (and logs why) only when no store can be opened there at all.
    static std::unique_ptr<SettingsStore> Open(const std::string& path);
    /// An empty store that lives in memory only, opened through the same code as a file.
    static std::unique_ptr<SettingsStore> OpenInMemory();

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// The int under `key`, or `def` when it is absent or not an int. A stored number beyond
    /// the int range reads as the nearest int, with an error naming the key.
    int GetInt(std::string_view key, int def = 0);
    /// The float under `key`, or `def` when it is absent or not a float.
    float GetFloat(std::string_view key, float def = 0.0f);
    /// The string under `key`, or `def` when it is absent or not a string.
    std::string GetString(std::string_view key, std::string_view def = "");

    /// Stores an int under `key`, replacing any value of any type.
    void SetInt(std::string_view key, int value);
    /// Stores a float under `key`, replacing any value of any type. NaN cannot be stored.
    void SetFloat(std::string_view key, float value);
    /// Stores a string under `key`, replacing any value of any type.
    void SetString(std::string_view key, std::string_view value);

    /// Whether `key` holds a value of any type.
    bool HasKey(std::string_view key);
    /// Removes `key`; nothing happens when it is absent.
    void DeleteKey(std::string_view key);
    /// Removes every key.
    void DeleteAll();
    /// Every key with its value, sorted by key (byte order).
    std::vector<SettingsEntry> All();

    /// Changes with every write or delete that reaches the database (and when a transaction's
    /// writes are undone), never repeating across stores: a copy of the store kept elsewhere
    /// (the browser's persistent storage) knows when it is behind, and a reader that needs a
    /// value often can keep it until this moves.
    std::uint64_t Revision() const { return revision_; }
    /// Runs `writes` as one transaction: whatever stops the process, either every write made
    /// inside happened or none did. Reads inside see the writes made so far. When a write
    /// fails, or the commit does, every write of the transaction is undone, the failure is
    /// logged and the result is false. A transaction begun inside another joins it.
    bool Transaction(const std::function<void()>& writes);
    /// Called after each write or delete has reached the database (inside a transaction,
    /// before the commit), with its key; lets a test stop the process between two writes.
    void SetWriteHook(std::function<void(std::string_view key)> hook);

private:
    enum class OpenResult { Ok, Corrupt, Failed };

    explicit SettingsStore(std::string path);
    OpenResult Setup(std::string& error);
    /// Copies a settings table of another layout into the current one, keeping the old file
    /// beside the store; `readable` names its key and value columns, none when it has none.
    OpenResult Migrate(std::size_t columnCount,
                       const std::optional<std::pair<std::string, std::string>>& readable,
                       std::string& error);
    sqlite3_stmt* Prepare(const char* sql, std::string& error);
    /// Runs a bound write statement to completion; logs a failure naming `key`.
    void RunWrite(sqlite3_stmt* statement, std::string_view key, std::string_view what);
    /// Steps a bound read of one key; returns the value's SQLite storage class, 0 when absent.
    int StepRead(std::string_view key);
    void LogFailure(std::string_view what, std::string_view key);
    void Bump();
    /// Runs one statement without results; logs a failure naming `what`.
    bool Execute(const char* sql, std::string_view what);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* all_ = nullptr;
    std::uint64_t revision_ = 0;
    bool inTransaction_ = false;
    bool transactionFailed_ = false;
    std::function<void(std::string_view key)> writeHook_;
};

}  // namespace cf

#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/SettingsChanges.h"
#include "platform/store/SettingsEntry.h"

struct sqlite3;
struct sqlite3_stmt;

namespace cf {

/// Player settings: named int, float and string values in one SQLite database. What the game
/// wrote is what it reads back while it runs, even when the database cannot take it: a write
/// the database refuses (the disk is full, the file read-only, locked by another process or
/// gone) is kept here, and every write kept so far is saved together, in one transaction, when
/// the database takes writes again. A read of a key stored with another type returns the
/// default, as for a missing key.
class SettingsStore {
public:
    /// Why the store cannot save at the moment.
    enum class Problem { None, Full, ReadOnly, Locked, Denied, Unavailable };
    /// The problem's name in the log and the state dump ("full", "read-only", ...).
    static const char* ProblemText(Problem problem);

    /// Opens or creates the store at `path`. A file that is not a readable settings database is
    /// moved aside to "<path>.corrupt-<unix time>", and whatever could still be read from it is
    /// copied into an empty store that takes its place (`Damage` tells what). A store that
    /// cannot be opened for writing is read (when it can be) and kept in memory, with its
    /// `SaveProblem`, and is tried again at each retry.
    static std::unique_ptr<SettingsStore> Open(const std::string& path);
    /// An empty store that lives in memory only, opened through the same code as a file.
    static std::unique_ptr<SettingsStore> OpenInMemory();

    /// Makes a last attempt to save what is kept in memory.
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
    /// Stores a float under `key`, replacing any value of any type. NaN is refused (logged).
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

    /// Changes with every write or delete (and when a transaction's writes are undone), never
    /// repeating across stores: a copy of the store kept elsewhere (the browser's persistent
    /// storage) knows when it is behind, and a reader that needs a value often can keep it
    /// until this moves.
    std::uint64_t Revision() const { return revision_; }
    /// Runs `writes` as one transaction: whatever stops the process, either every write made
    /// inside reached the database or none did. Reads inside see the writes made so far. When
    /// a write is refused (NaN), every write of the transaction is undone, the failure is
    /// logged and the result is false. When the database cannot take them, the writes are kept
    /// together in memory and saved as one later; the result is true. A transaction begun
    /// inside another joins it.
    bool Transaction(const std::function<void()>& writes);
    /// Called after each write or delete has reached the database (inside a transaction,
    /// before the commit), with its key; lets a test stop the process between two writes.
    void SetWriteHook(std::function<void(std::string_view key)> hook);

    /// Why writes are being kept in memory instead of saved, or `Problem::None`.
    Problem SaveProblem() const;
    /// Writes kept in memory, waiting for the database.
    std::size_t UnsavedCount() const;
    /// Tries at once to save what is kept in memory (and to open the database for writing if
    /// it could not be). Writes try again by themselves, at most once a second while saving
    /// fails; the game also retries at focus changes and levels. Returns whether all is saved.
    bool RetrySaving();
    /// Whether a copy of the store kept elsewhere (the browser's persistent storage) cannot
    /// be written; counts as a save problem until it can again.
    void SetCopyFailing(bool failing);

    /// What was read back from a damaged file at the opening: the keys kept.
    struct DamageReport {
        std::vector<std::string> keptKeys;
    };
    /// Set when the file was damaged at the opening.
    const std::optional<DamageReport>& Damage() const { return damage_; }
    /// A copy kept elsewhere (the browser's) lost the file before it was opened: the keys the
    /// store holds now are all that was kept.
    void ReportLostCopy();

    /// Whether the player is owed word of a problem (a save problem or damage) not yet shown:
    /// once for each time saving starts failing, and once for damage.
    bool NoticeOwed() const { return noticeOwed_; }
    /// The player has been told.
    void NoticeShown() { noticeOwed_ = false; }

private:
    enum class OpenResult { Ok, Corrupt, ReadOnly, Failed };
    enum class WriteResult { Done, Refused, Failed };
    using Clock = std::chrono::steady_clock;

    explicit SettingsStore(std::string path);
    OpenResult Setup(std::string& error);
    /// Closes the database, if open.
    void CloseDatabase();
    /// Opens the database for writing if it is not; false (with the problem noted) when not.
    bool Attach();
    /// Reads what a database that cannot be opened for writing holds, into `snapshot_`.
    void ReadSnapshot();
    /// Copies a settings table of another layout into the current one, keeping one copy of the
    /// old file beside the store; `readable` names its key and value columns, none when it has
    /// none.
    OpenResult Migrate(std::size_t columnCount,
                       const std::optional<std::pair<std::string, std::string>>& readable,
                       std::string& error);
    /// Keeps a copy of the file as it is now, unless an earlier copy already holds the same.
    bool KeepOldLayout(std::string& aside, std::string& error);
    sqlite3_stmt* Prepare(const char* sql, std::string& error);

    /// What `key` reads as: kept changes first, then the database (or its snapshot).
    SettingsChanges::Outcome Read(std::string_view key);
    /// What the database holds for `key`, from `known_` when it is there.
    SettingsChanges::Outcome ReadDatabase(std::string_view key);
    /// Applies one change (to every key without `key`): to the database when it takes writes
    /// and nothing waits before it, else to memory.
    void Change(std::optional<std::string_view> key, const SettingsChanges::Outcome& outcome);
    /// One change to the database. Refused: the value can never be stored; Failed: the
    /// database cannot take writes now (noted).
    WriteResult WriteToDatabase(std::optional<std::string_view> key,
                                const SettingsChanges::Outcome& outcome);
    /// Saves every kept change in one transaction.
    bool Flush();
    /// Flushes unless the last failure was too recent.
    void FlushIfDue();
    /// Notes why the database refused the last operation (`known` when SQLite cannot say).
    void NoteFailure(std::string_view what, Problem known = Problem::None);
    /// After a failure, with no transaction open: frees what the log holds.
    void MakeRoom();
    void NoteSaved();
    void Bump();
    bool Begin();
    void RollBackIfOpen();

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* all_ = nullptr;
    std::uint64_t revision_ = 0;
    /// Changes the database has not taken yet, oldest first folded in.
    SettingsChanges unsaved_;
    /// What the file held when it could be read but not opened for writing; read under the
    /// kept changes while `db_` is closed.
    SettingsChanges snapshot_;
    /// What the open database holds for the keys read or written through it: the game is the
    /// file's one writer while it runs (one window, one browser tab), so a read asks SQLite,
    /// and takes its locks, once per key.
    SettingsChanges known_;
    /// The open transaction's changes, kept in case the database refuses them.
    SettingsChanges staged_;
    bool inTransaction_ = false;
    bool transactionRefused_ = false;
    /// The open transaction writes to the database (it began there, nothing failed yet).
    bool transactionInDatabase_ = false;
    Problem problem_ = Problem::None;
    bool copyFailing_ = false;
    Clock::time_point lastFailure_{};
    bool noticeOwed_ = false;
    std::optional<DamageReport> damage_;
    std::function<void(std::string_view key)> writeHook_;
};

}  // namespace cf

#pragma once

#include <cstdint>

namespace cf {

class SettingsStore;

/// The page's persistent storage: the data folder lives in IndexedDB, loaded into the file
/// system by the page's start-up script before the game starts (once the tab owns it: one
/// tab at a time does). Copying it back is asynchronous; copies asked for while one runs are
/// folded into one more afterwards. A copy that fails, or a browser without IndexedDB, counts
/// as a save problem of the store, which the game shows.
class BrowserStorage {
public:
    /// Where the settings store and the analytics log live in the page's file system.
    static constexpr const char* kDataDirectory = "/data";

    /// Tells the freshly opened store what the start-up script found: a stored copy that was
    /// damaged beyond use, or no storage at all.
    void Opened(SettingsStore& store);
    /// Copies the folder to persistent storage when the store changed since the last copy,
    /// and tells the store whether the copies fail.
    void PersistIfChanged(SettingsStore& store);
    /// Copies the folder to persistent storage now (the page is being hidden).
    void Persist(SettingsStore& store);

private:
    std::uint64_t persistedRevision_ = 0;
};

}  // namespace cf

#pragma once

#include <cstdint>

namespace cf {

class SettingsStore;

/// The page's persistent storage: the data folder lives in IndexedDB, loaded into the file
/// system by the page's start-up script before the game starts. Copying it back is
/// asynchronous; copies asked for while one runs are folded into one more afterwards.
class BrowserStorage {
public:
    /// Where the settings store and the analytics log live in the page's file system.
    static constexpr const char* kDataDirectory = "/data";

    /// Copies the folder to persistent storage when the store changed since the last copy.
    void PersistIfChanged(const SettingsStore& store);
    /// Copies the folder to persistent storage now (the page is being hidden).
    void Persist(const SettingsStore& store);

private:
    std::uint64_t persistedRevision_ = 0;
};

}  // namespace cf

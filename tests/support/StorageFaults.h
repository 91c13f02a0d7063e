#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace cf::test {

/// Puts the disk under every SQLite database opened while it lives in a test's hands: it can
/// be full, hold only so many bytes (a small volume), or be read-only. It wraps the default
/// file system as the new default and restores the old one when it goes.
class StorageFaults {
public:
    StorageFaults() {
        EXPECT_EQ(Current(), nullptr) << "one at a time";
        Current() = this;
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "cf-storage-faults";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.xOpen = &Open;
        vfs_.xDelete = &Delete;
        vfs_.xSleep = &Sleep;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~StorageFaults() {
        sqlite3_vfs_register(real_, 1);
        sqlite3_vfs_unregister(&vfs_);
        Current() = nullptr;
    }
    StorageFaults(const StorageFaults&) = delete;
    StorageFaults& operator=(const StorageFaults&) = delete;

    /// Every write fails as on a full disk, even into bytes a file already holds (as on a
    /// volume that copies on write).
    void SetFull(bool full) { full_ = full; }
    /// The files of the databases may hold this many bytes in all (none: no limit).
    void SetCapacity(std::optional<std::int64_t> bytes) { capacity_ = bytes; }
    /// Files open for reading only, and writes fail, as on a volume mounted read-only.
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    /// How long SQLite has waited so far (for a lock held elsewhere), in microseconds.
    std::int64_t Slept() const { return slept_; }
    /// The bytes the databases' files hold now.
    std::int64_t Used() const {
        std::int64_t used = 0;
        for (const auto& [path, size] : sizes_) {
            used += size;
        }
        return used;
    }

private:
    // The wrapper's file: its methods first, then the real file's state.
    struct File {
        sqlite3_file base;
        sqlite3_io_methods methods;
        std::string* path;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static StorageFaults*& Current() {
        static StorageFaults* current = nullptr;
        return current;
    }
    static File& Of(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }

    // Whether growing `path` to `size` bytes fits.
    bool Fits(const std::string& path, std::int64_t size) {
        const std::int64_t now = sizes_[path];
        return !full_ && (size <= now || !capacity_ || Used() + size - now <= *capacity_);
    }

    static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        StorageFaults& self = *Current();
        File& wrapper = Of(file);
        wrapper.base.pMethods = nullptr;
        if (self.readOnly_ && (flags & SQLITE_OPEN_READWRITE) != 0) {
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        const int rc = self.real_->xOpen(self.real_, name, wrapper.real(), flags, outFlags);
        if (rc != SQLITE_OK) {
            return rc;
        }
        wrapper.path = nullptr;
        if (name != nullptr) {
            auto [entry, added] = self.sizes_.try_emplace(name, 0);
            sqlite3_int64 size = 0;
            wrapper.real()->pMethods->xFileSize(wrapper.real(), &size);
            entry->second = size;
            wrapper.path = new std::string(name);
        }
        wrapper.methods = *wrapper.real()->pMethods;
        wrapper.methods.xClose = &Close;
        wrapper.methods.xWrite = &Write;
        wrapper.methods.xTruncate = &Truncate;
        wrapper.methods.xRead = &Read;
        wrapper.methods.xSync = &Sync;
        wrapper.methods.xFileSize = &FileSize;
        wrapper.methods.xLock = &Lock;
        wrapper.methods.xUnlock = &Unlock;
        wrapper.methods.xCheckReservedLock = &CheckReservedLock;
        wrapper.methods.xFileControl = &FileControl;
        wrapper.methods.xSectorSize = &SectorSize;
        wrapper.methods.xDeviceCharacteristics = &DeviceCharacteristics;
        wrapper.methods.xShmMap = &ShmMap;
        wrapper.methods.xShmLock = &ShmLock;
        wrapper.methods.xShmBarrier = &ShmBarrier;
        wrapper.methods.xShmUnmap = &ShmUnmap;
        wrapper.methods.xFetch = &Fetch;
        wrapper.methods.xUnfetch = &Unfetch;
        wrapper.base.pMethods = &wrapper.methods;
        return SQLITE_OK;
    }
    static int Delete(sqlite3_vfs*, const char* name, int syncDir) {
        StorageFaults& self = *Current();
        if (self.readOnly_) {
            return SQLITE_IOERR_DELETE;
        }
        self.sizes_.erase(name);
        return self.real_->xDelete(self.real_, name, syncDir);
    }

    static int Sleep(sqlite3_vfs*, int microseconds) {
        StorageFaults& self = *Current();
        self.slept_ += microseconds;
        return self.real_->xSleep(self.real_, microseconds);
    }

    static int Close(sqlite3_file* file) {
        File& f = Of(file);
        delete f.path;
        return f.real()->pMethods->xClose(f.real());
    }
    static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        StorageFaults& self = *Current();
        File& f = Of(file);
        if (self.readOnly_) {
            return SQLITE_READONLY;
        }
        const std::int64_t end = offset + amount;
        if (f.path != nullptr && !self.Fits(*f.path, end)) {
            return SQLITE_FULL;
        }
        const int rc = f.real()->pMethods->xWrite(f.real(), data, amount, offset);
        if (rc == SQLITE_OK && f.path != nullptr && end > self.sizes_[*f.path]) {
            self.sizes_[*f.path] = end;
        }
        return rc;
    }
    static int Truncate(sqlite3_file* file, sqlite3_int64 size) {
        StorageFaults& self = *Current();
        File& f = Of(file);
        if (self.readOnly_) {
            return SQLITE_READONLY;
        }
        const int rc = f.real()->pMethods->xTruncate(f.real(), size);
        if (rc == SQLITE_OK && f.path != nullptr) {
            self.sizes_[*f.path] = size;
        }
        return rc;
    }
    static int Read(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
        return Of(file).real()->pMethods->xRead(Of(file).real(), data, amount, offset);
    }
    static int Sync(sqlite3_file* file, int flags) {
        return Of(file).real()->pMethods->xSync(Of(file).real(), flags);
    }
    static int FileSize(sqlite3_file* file, sqlite3_int64* size) {
        return Of(file).real()->pMethods->xFileSize(Of(file).real(), size);
    }
    static int Lock(sqlite3_file* file, int level) {
        return Of(file).real()->pMethods->xLock(Of(file).real(), level);
    }
    static int Unlock(sqlite3_file* file, int level) {
        return Of(file).real()->pMethods->xUnlock(Of(file).real(), level);
    }
    static int CheckReservedLock(sqlite3_file* file, int* out) {
        return Of(file).real()->pMethods->xCheckReservedLock(Of(file).real(), out);
    }
    static int FileControl(sqlite3_file* file, int op, void* arg) {
        return Of(file).real()->pMethods->xFileControl(Of(file).real(), op, arg);
    }
    static int SectorSize(sqlite3_file* file) {
        return Of(file).real()->pMethods->xSectorSize(Of(file).real());
    }
    static int DeviceCharacteristics(sqlite3_file* file) {
        return Of(file).real()->pMethods->xDeviceCharacteristics(Of(file).real());
    }
    static int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
        return Of(file).real()->pMethods->xShmMap(Of(file).real(), region, size, extend, out);
    }
    static int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
        return Of(file).real()->pMethods->xShmLock(Of(file).real(), offset, n, flags);
    }
    static void ShmBarrier(sqlite3_file* file) {
        Of(file).real()->pMethods->xShmBarrier(Of(file).real());
    }
    static int ShmUnmap(sqlite3_file* file, int deleteFlag) {
        return Of(file).real()->pMethods->xShmUnmap(Of(file).real(), deleteFlag);
    }
    static int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
        return Of(file).real()->pMethods->xFetch(Of(file).real(), offset, amount, out);
    }
    static int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
        return Of(file).real()->pMethods->xUnfetch(Of(file).real(), offset, page);
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    std::map<std::string, std::int64_t> sizes_;
    std::optional<std::int64_t> capacity_;
    std::int64_t slept_ = 0;
    bool full_ = false;
    bool readOnly_ = false;
};

}  // namespace cf::test

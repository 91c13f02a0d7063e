/*
 * Picks the directory for the game's files and proves that it can be written. ResolveDataDirectory
 * only builds a path and touches no disk; its empty result means no place was found, which
 * EnsureWritableDirectory reports as an error.
 */
#include "platform/store/DataDirectory.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace cf {
namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    // Unset and empty variables look the same to callers; building a string from null would be
    // undefined.
    return value != nullptr ? value : "";
}

}  // namespace

std::string ResolveDataDirectory(const std::optional<std::string>& flag) {
    namespace fs = std::filesystem;
    if (flag) {
        // Taken as given, with no "chromafield" folder added.
        return *flag;
    }
    // A relative XDG_DATA_HOME is invalid by the base-directory rules and must be ignored.
    fs::path base = Env("XDG_DATA_HOME");
    if (base.empty() || base.is_relative()) {
        const std::string home = Env("HOME");
        if (home.empty()) {
            return "";
        }
        // A HOME of /home/me ends as /home/me/.local/share/chromafield.
        base = fs::path(home) / ".local" / "share";
    }
    return (base / "chromafield").string();
}

bool EnsureWritableDirectory(const std::string& dir, std::string& error) {
    namespace fs = std::filesystem;
    if (dir.empty()) {
        error = "no data directory: give --data-dir, or set XDG_DATA_HOME or HOME";
        return false;
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        error = "cannot create data directory \"" + dir + "\": " + ec.message();
        return false;
    }
    if (!fs::is_directory(dir, ec)) {
        error = "data directory \"" + dir + "\" exists but is not a directory";
        return false;
    }
    // Permission bits do not tell the whole story (read-only mounts, ACLs): write a probe.
    std::string probe = (fs::path(dir) / ".write-probe-XXXXXX").string();
    // Replaces the X's in place with a unique name, so no existing file is touched and `probe`
    // names the file to remove.
    const int fd = mkstemp(probe.data());
    if (fd < 0) {
        error = "data directory \"" + dir + "\" is not writable: " + std::strerror(errno);
        return false;
    }
    close(fd);
    fs::remove(probe, ec);
    return true;
}

}  // namespace cf

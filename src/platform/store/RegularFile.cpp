#include "platform/store/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace cf {

bool ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& text,
                     std::string& error) {
    text.clear();
    // Opening without blocking keeps a FIFO with no writer from stalling the open itself;
    // the type is then checked on the open file, so it cannot change in between.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot be read";
        return false;
    }
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0;
    if (!ok) {
        error = "cannot be read";
    } else if (!S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? "is a folder, not a file" : "is not a regular file";
        ok = false;
    }
    // Read in small steps, one past the limit at most: sizing the buffer for the largest file
    // allowed would clear that much memory for every small file.
    char chunk[16384];
    while (ok) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error = "cannot be read";
            ok = false;
        } else if (got == 0) {
            break;
        } else {
            text.append(chunk, static_cast<std::size_t>(got));
            if (text.size() > maxBytes) {
                error = "larger than " + std::to_string(maxBytes) + " bytes";
                ok = false;
            }
        }
    }
    ::close(fd);
    if (!ok) {
        text.clear();
    }
    return ok;
}

}  // namespace cf

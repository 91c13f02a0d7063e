// Any bytes as one of the game-wide data files (the first byte picks which), in a copy of the
// shipped content: loading either succeeds or fails with a message naming the file.
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/wiring/GameContent.h"
#include "platform/engine/Engine.h"

namespace {

constexpr std::array<const char*, 5> kFiles = {"game.json", "colors.json", "upgrades.json",
                                               "worldmap.json", "levels/tutorial.json"};

/// A copy of the shipped content for this process, removed at exit.
struct ContentDir {
    ContentDir() {
        std::filesystem::remove_all(path);
        std::filesystem::copy(CF_CONTENT_DIR, path, std::filesystem::copy_options::recursive);
    }
    ~ContentDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("cf-fuzz-content-" + std::to_string(getpid()));
};

const std::filesystem::path& ContentCopy() {
    static const ContentDir dir;
    return dir.path;
}

void Write(const std::filesystem::path& path, const char* data, std::size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(data, static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string name = kFiles[data[0] % kFiles.size()];
    const std::filesystem::path path = ContentCopy() / name;
    const std::filesystem::path shipped = std::filesystem::path(CF_CONTENT_DIR) / name;
    Write(path, reinterpret_cast<const char*>(data + 1), size - 1);
    {
        cf::Engine engine;
        std::string error;
        if (!cf::RegisterGameContent(engine, ContentCopy().string(), error) &&
            error.find(ContentCopy().string()) == std::string::npos) {
            __builtin_trap();  // a refusal must name the file
        }
    }
    std::filesystem::copy_file(shipped, path, std::filesystem::copy_options::overwrite_existing);
    return 0;
}

#include <dlfcn.h>
#include <stdlib.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string_view>

#include "app/Autoplay.h"
#include "app/Balance.h"
#include "app/GameSession.h"
#include "app/Options.h"
#include "app/ScriptCommand.h"
#include "app/ScriptRunner.h"
#include "app/Validate.h"
#include "app/WindowLoop.h"
#include "content/data/ContentFile.h"
#include "platform/core/Log.h"
#include "platform/store/DataDirectory.h"

namespace {

// The link names the running executable whatever the working directory or PATH; if it cannot be
// read, the error code keeps this from throwing and argv[0] is used.
std::filesystem::path SelfPath(const char* argv0) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path(argv0) : self;
}

/// The window's libraries take longer to load than a whole headless boot, so they come with
/// the window module beside the executable, loaded only to open a window.
int RunWindowModule(cf::GameSession& session, const cf::Options& options, const char* argv0) {
    const std::filesystem::path module = SelfPath(argv0).parent_path() / CF_WINDOW_MODULE;
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    // One null test covers both a module that did not load and a missing symbol, and dlerror
    // describes whichever step failed last.
    void* entry = handle != nullptr ? dlsym(handle, cf::kRunWindowSymbol) : nullptr;
    if (entry == nullptr) {
        std::cerr << "chromafield: cannot open a window: " << dlerror() << "\n";
        return 1;
    }
    // The cast is unchecked, so the module's function must keep exactly the signature declared for
    // ChromafieldRunWindow.
    return reinterpret_cast<decltype(&cf::ChromafieldRunWindow)>(entry)(session, options);
}

/// A data folder that lives as long as the run: one chosen level is played as a new
/// player's, leaving the player's own progress alone.
class ThrowawayDataDir {
public:
    ThrowawayDataDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "chromafield-level-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~ThrowawayDataDir() {
        if (!path_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(path_, ec);
        }
    }
    ThrowawayDataDir(const ThrowawayDataDir&) = delete;
    ThrowawayDataDir& operator=(const ThrowawayDataDir&) = delete;

    /// Empty when no folder could be made.
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

int main(int argc, char** argv) {
    using namespace cf;
    Options options;
    std::string error;
    switch (ParseCommandLine(argc, argv, options, error)) {
        case ParseResult::Help:
            std::cout << UsageText();
            return 0;
        case ParseResult::ScriptHelp:
            std::cout << ScriptUsageTable();
            return 0;
        case ParseResult::Error:
            std::cerr << "chromafield: " << error << "\n";
            return 2;
        case ParseResult::Run:
            break;
    }
    switch (options.verb) {
        case Verb::Validate:
            return RunValidate(options.contentDir.value_or(ContentDirectory()), std::cout);
        case Verb::Balance:
            return RunBalance(options.balance, SelfPath(argv[0]).string());
        case Verb::Play:
            break;
    }
    if (options.headless && !options.script && !options.autoplay) {
        std::cerr << "chromafield: --headless needs --script FILE|- or --autoplay\n";
        return 2;
    }

    std::optional<ThrowawayDataDir> throwaway;
    if (options.level && !options.dataDir) {
        throwaway.emplace();
        if (throwaway->Path().empty()) {
            std::cerr << "chromafield: cannot make a data folder for --level\n";
            return 1;
        }
        options.dataDir = throwaway->Path();
    }
    SessionConfig config;
    config.dataDir = ResolveDataDirectory(options.dataDir);
    config.level = options.level;
    if (options.level && !options.levels) {
        options.levels = 1;
    }
    config.headless = options.headless;
    config.screen = options.window;
    config.dt = options.dt;
    // Headless runs repeat exactly; a player gets new random choices every run.
    config.seed = options.seed.value_or(options.headless ? 0x5eedu : std::random_device{}());
    // A file grown past the size limit (ulimit -f) must fail the write, not kill the game.
    std::signal(SIGXFSZ, SIG_IGN);
    // Without a place to write, the game plays on: the store keeps the progress in memory and
    // the player is told that it cannot be saved.
    if (!EnsureWritableDirectory(config.dataDir, error)) {
        std::cerr << "chromafield: " << error << "; progress can't be saved right now\n";
    } else if (!Log::OpenFile(config.dataDir + "/chromafield.log")) {
        std::cerr << "chromafield: cannot write the log file in " << config.dataDir << "\n";
    }

    GameSession session(config);
    if (!session.Boot(error)) {
        std::istringstream lines(error);
        for (std::string line; std::getline(lines, line);) {
            std::cerr << "chromafield: " << line << "\n";
        }
        return 1;
    }
    if (!options.headless) {
        return RunWindowModule(session, options, argv[0]);
    }
    ScriptRunner runner(session, std::cout, std::cerr);
    if (options.script) {
        return *options.script == "-" ? runner.RunStream(std::cin)
                                      : runner.RunFile(*options.script);
    }
    if (options.trace) {
        std::ofstream trace(*options.trace);
        if (!trace) {
            std::cerr << "chromafield: cannot write " << *options.trace << "\n";
            return 1;
        }
        return RunAutoplay(session, std::cout, options.levels.value_or(1), &trace, 900.0f,
                           options.buy);
    }
    return RunAutoplay(session, std::cout, options.levels.value_or(1), nullptr, 900.0f,
                       options.buy);
}

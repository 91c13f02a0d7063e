#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace cf {

/// What the command line runs: the game, or one of the designer tools.
enum class Verb { Play, Validate, Balance };

/// `chromafield balance`: how many seeded runs, where the report goes, games at a time.
struct BalanceOptions {
    int runs = 10;
    int jobs = 2;
    std::string out = "balance";
};

/// What the command line asked for.
struct Options {
    Verb verb = Verb::Play;
    /// `validate`: the content folder to check; none: the game's own.
    std::optional<std::string> contentDir;
    BalanceOptions balance;
    bool headless = false;
    bool fullscreen = false;
    bool autoplay = false;
    std::optional<std::string> script;
    std::optional<std::string> dataDir;
    std::optional<std::string> screenshot;
    /// Autoplay: levels to win in a row (headless: 1 when not given; in the window the bot
    /// plays on until the window closes unless given, or --level is), and where to write the
    /// share samples.
    std::optional<int> levels;
    std::optional<std::string> trace;
    /// Headless autoplay: the bot buys the boosts it can afford before each level.
    bool buy = false;
    /// The one level to play (a scene name of the level list, or the tutorial's).
    std::optional<std::string> level;
    int frames = 0;
    float dt = 1.0f / 60.0f;
    /// Seed of the shared random generator; none: fixed when headless, else new every run.
    std::optional<std::uint32_t> seed;
    glm::ivec2 window{540, 960};
};

enum class ParseResult { Run, Help, ScriptHelp, Error };

/// One option of the command line: its name, the value it takes (empty for a flag), its help
/// (lines joined by newlines) and how it is stored. `--help`, the README's command-line block
/// and the parser's messages all come from the table of these in Options.cpp; a new option is
/// one row there and its field in Options.
struct OptionInfo {
    std::string_view name;
    std::string_view value;
    std::string_view help;
    /// Stores the value (empty for a flag); false with `error` saying what a good one is.
    bool (*apply)(Options& options, std::string_view value, std::string& error);
};

/// Parses argv (a verb, `validate` or `balance`, comes first; the game's options stand
/// alone); on Error, `error` says which option was wrong and why.
ParseResult ParseCommandLine(int argc, const char* const* argv, Options& options,
                             std::string& error);
/// The text of --help, as the README's command-line section shows it.
std::string UsageText();

}  // namespace cf

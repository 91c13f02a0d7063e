#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

#include "content/data/ContentLimits.h"

namespace cf {
namespace {

template <typename T>
bool Parse(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

/// A whole number in `range` for `option`, or a message naming the range.
bool WholeIn(std::string_view option, std::string_view text, IntRange range, int& out,
             std::string& error) {
    if (Parse(text, out) && out >= range.min && out <= range.max) {
        return true;
    }
    error = std::string(option) + " needs a whole number from " + std::to_string(range.min) +
            " to " + std::to_string(range.max) + ", not '" + std::string(text) + "'";
    return false;
}

bool ParseSize(std::string_view text, glm::ivec2& out) {
    const std::size_t x = text.find('x');
    const IntRange side = limits::kScreenSide;
    return x != std::string_view::npos && Parse(text.substr(0, x), out.x) &&
           Parse(text.substr(x + 1), out.y) && out.x >= side.min && out.y >= side.min &&
           out.x <= side.max && out.y <= side.max;
}

constexpr OptionInfo kOptions[] = {
    {"--headless", "", "no window, no GL, no audio device; fixed frame time",
     [](Options& o, std::string_view, std::string&) { return o.headless = true; }},
    {"--script", "FILE|-",
     "run a scenario script; - reads standard input line by line (with\n"
     "--headless); in the window a FILE plays shown, at the fixed frame time,\n"
     "and its screenshot commands write PNGs",
     [](Options& o, std::string_view v, std::string&) {
         o.script = std::string(v);
         return true;
     }},
    {"--level", "NAME",
     "play the level of that scene name (as the dump and autoplay name it,\n"
     "Tutorial too) on a throwaway data folder unless --data-dir is given",
     [](Options& o, std::string_view v, std::string&) {
         o.level = std::string(v);
         return true;
     }},
    {"--data-dir", "DIR",
     "where the settings store, the log and analytics.jsonl live\n"
     "(default $XDG_DATA_HOME/chromafield, else ~/.local/share/chromafield)",
     [](Options& o, std::string_view v, std::string&) {
         o.dataDir = std::string(v);
         return true;
     }},
    {"--dt", "SECONDS", "headless frame time (default 1/60)",
     [](Options& o, std::string_view v, std::string& error) {
         if (!Parse(v, o.dt) || !(o.dt > 0.0f) || o.dt > 1.0f) {
             error = "--dt needs seconds between 0 and 1, not '" + std::string(v) + "'";
             return false;
         }
         return true;
     }},
    {"--window", "WxH", "window or virtual screen size (default 540x960)",
     [](Options& o, std::string_view v, std::string& error) {
         if (!ParseSize(v, o.window)) {
             error = "--window needs WIDTHxHEIGHT, each from 1 to " +
                     std::to_string(limits::kScreenSide.max) + ", not '" + std::string(v) + "'";
             return false;
         }
         return true;
     }},
    {"--seed", "N",
     "seed of the game's random choices (default: fixed when headless, so\n"
     "runs repeat; new every run in the window)",
     [](Options& o, std::string_view v, std::string& error) {
         std::uint32_t seed = 0;
         if (!Parse(v, seed)) {
             error =
                 "--seed needs a whole number from 0 to 4294967295, not '" + std::string(v) + "'";
             return false;
         }
         o.seed = seed;
         return true;
     }},
    {"--fullscreen", "", "fullscreen window",
     [](Options& o, std::string_view, std::string&) { return o.fullscreen = true; }},
    {"--autoplay", "", "a bot plays: in the window to watch, or headless (below)",
     [](Options& o, std::string_view, std::string&) { return o.autoplay = true; }},
    {"--levels", "N",
     "autoplay: win N levels in a row from the boot, then quit (headless the\n"
     "default is 1, also with --level; in the window it plays on without)",
     [](Options& o, std::string_view v, std::string& error) {
         int levels = 0;
         if (!WholeIn("--levels", v, limits::kAutoplayLevels, levels, error)) {
             return false;
         }
         o.levels = levels;
         return true;
     }},
    {"--trace", "FILE",
     "headless autoplay: write the human's share of the cubes once a second\n"
     "as CSV (level number, level, seconds, share)",
     [](Options& o, std::string_view v, std::string&) {
         o.trace = std::string(v);
         return true;
     }},
    {"--buy", "",
     "headless autoplay: before each level the bot buys every boost it can\n"
     "afford (the balance report's economy runs)",
     [](Options& o, std::string_view, std::string&) { return o.buy = true; }},
    {"--screenshot", "FILE",
     "with --frames N: run N frames in the window at the fixed frame time and\n"
     "write a PNG of the last (works under xvfb-run)",
     [](Options& o, std::string_view v, std::string&) {
         o.screenshot = std::string(v);
         return true;
     }},
    {"--frames", "N", "frames to run in the window before the screenshot or quitting",
     [](Options& o, std::string_view v, std::string& error) {
         return WholeIn("--frames", v, limits::kCommandFrames, o.frames, error);
     }},
    {"--script-help", "", "the commands of scenario scripts, as a table", nullptr},
    {"--help", "", "this list", nullptr},
};

/// A whole number of at least `least` (and at most `most`) for `option`.
bool CountFrom(std::string_view option, std::string_view text, int least, int most, int& out,
               std::string& error) {
    if (Parse(text, out) && out >= least && out <= most) {
        return true;
    }
    error = std::string(option) + " needs a whole number ";
    error += most == std::numeric_limits<int>::max()
                 ? "of at least " + std::to_string(least)
                 : "from " + std::to_string(least) + " to " + std::to_string(most);
    error += ", not '" + std::string(text) + "'";
    return false;
}

constexpr OptionInfo kBalanceOptions[] = {
    {"--runs", "K", "play the whole level list K times, seeds 1 to K (default 10)",
     [](Options& o, std::string_view v, std::string& error) {
         return CountFrom("--runs", v, 1, std::numeric_limits<int>::max(), o.balance.runs, error);
     }},
    {"--out", "DIR", "the folder the report and its plots go to (default balance)",
     [](Options& o, std::string_view v, std::string&) {
         o.balance.out = std::string(v);
         return true;
     }},
    {"--jobs", "J", "games played at a time, 1 to 64 (default 2)",
     [](Options& o, std::string_view v, std::string& error) {
         return CountFrom("--jobs", v, 1, 64, o.balance.jobs, error);
     }},
};

/// A designer tool: the word that names it, the one word it may take besides its options,
/// and its options.
struct VerbInfo {
    std::string_view name;
    Verb verb;
    std::string_view operand;
    std::span<const OptionInfo> options;
    std::optional<std::string> Options::*operandField;
};

constexpr VerbInfo kVerbs[] = {
    {"validate", Verb::Validate, "CONTENT_DIR", {}, &Options::contentDir},
    {"balance", Verb::Balance, "", kBalanceOptions, nullptr},
};

constexpr std::size_t kHelpColumn = 24;

void AddOptionLines(std::span<const OptionInfo> options, std::string& text) {
    for (const OptionInfo& option : options) {
        std::string head(2, ' ');
        head += option.name;
        if (!option.value.empty()) {
            head += ' ';
            head += option.value;
        }
        head.resize(std::max(kHelpColumn, head.size() + 1), ' ');
        std::string_view help = option.help;
        for (std::size_t end = help.find('\n'); !help.empty(); end = help.find('\n')) {
            text += head + std::string(help.substr(0, end)) + "\n";
            head.assign(kHelpColumn, ' ');
            help.remove_prefix(end == std::string_view::npos ? help.size() : end + 1);
        }
    }
}

/// Options that make sense only together, checked once all are read.
bool CheckCombination(const Options& options, std::string& error) {
    if (options.script && !options.headless && (*options.script == "-" || options.autoplay)) {
        error = "in the window --script takes a FILE and no --autoplay";
    } else if (options.screenshot && options.frames < 1) {
        error = "--screenshot needs --frames N";
    }
    return error.empty();
}

/// Reads argv from `first` against `table`; a word that is no option fills `operand` once
/// (a verb's CONTENT_DIR). `what` names the command in the messages.
ParseResult ParseWords(int first, int argc, const char* const* argv,
                       std::span<const OptionInfo> table, std::optional<std::string>* operand,
                       std::string_view what, Options& options, std::string& error) {
    for (int i = first; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            return ParseResult::Help;
        }
        if (arg == "--script-help" && what.empty()) {
            return ParseResult::ScriptHelp;
        }
        const auto option = std::find_if(table.begin(), table.end(),
                                         [arg](const OptionInfo& o) { return o.name == arg; });
        if (option == table.end()) {
            if (operand != nullptr && !arg.starts_with("-")) {
                if (operand->has_value()) {
                    error = std::string(what) + " takes one folder, not also '" + std::string(arg) +
                            "'";
                    return ParseResult::Error;
                }
                *operand = std::string(arg);
                continue;
            }
            error = "unknown " + std::string(what) + (what.empty() ? "" : " ") + "option '" +
                    std::string(arg) + "' (see --help)";
            return ParseResult::Error;
        }
        std::string_view value;
        if (!option->value.empty()) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value: " + std::string(option->value);
                return ParseResult::Error;
            }
            value = argv[++i];
        }
        if (option->apply == nullptr || !option->apply(options, value, error)) {
            return ParseResult::Error;
        }
    }
    return ParseResult::Run;
}

}  // namespace

std::string UsageText() {
    std::string text;
    for (const VerbInfo& verb : kVerbs) {
        text += "chromafield " + std::string(verb.name);
        if (!verb.operand.empty()) {
            text += " [" + std::string(verb.operand) + "]";
        }
        for (const OptionInfo& option : verb.options) {
            text += " [" + std::string(option.name) + " " + std::string(option.value) + "]";
        }
        text += "\n";
        AddOptionLines(verb.options, text);
    }
    text += "chromafield [options]\n";
    AddOptionLines(kOptions, text);
    return text;
}

ParseResult ParseCommandLine(int argc, const char* const* argv, Options& options,
                             std::string& error) {
    if (argc >= 2) {
        const std::string_view word = argv[1];
        for (const VerbInfo& verb : kVerbs) {
            if (verb.name == word) {
                options.verb = verb.verb;
                return ParseWords(
                    2, argc, argv, verb.options,
                    verb.operandField != nullptr ? &(options.*verb.operandField) : nullptr,
                    verb.name, options, error);
            }
        }
    }
    const ParseResult result = ParseWords(1, argc, argv, kOptions, nullptr, "", options, error);
    if (result != ParseResult::Run) {
        return result;
    }
    return CheckCombination(options, error) ? ParseResult::Run : ParseResult::Error;
}

}  // namespace cf

/*
 * Turns the command line into an Options value and holds the help text. ParseCommandLine reads
 * argv once from left to right and writes what it recognises into the caller's Options, so fields
 * that are not named keep the values they came with. The number helpers accept a word only when it
 * is read to its last character. Checks that involve two options wait until the loop is over,
 * because options may come in any order. The first wrong word ends the parse with a message in
 * `error`, and the Options may then be partly filled.
 */
#include "app/Options.h"

#include <charconv>
#include <cstdio>
#include <string_view>

namespace cf {
namespace {

// from_chars stops at the first character it cannot use, so the ptr == end test is what turns away
// trailing text: "0.5s" stops at the s and fails. Empty text, leading spaces and a plus sign fail
// too. "nan" and "inf" do parse, so the caller has to check the range.
bool ParseFloat(std::string_view text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Works like ParseFloat, in base 10. A minus sign is accepted, so callers that need a positive
// number test for it themselves.
bool ParseInt(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Splits at the first x: "540x960" gives 540 and 960, while "1x2x3" fails because "2x3" is not
// read to its end. out.x may already be changed when the height turns out to be wrong.
bool ParseSize(std::string_view text, glm::ivec2& out) {
    const std::size_t x = text.find('x');
    return x != std::string_view::npos && ParseInt(text.substr(0, x), out.x) &&
           ParseInt(text.substr(x + 1), out.y) && out.x > 0 && out.y > 0;
}

}  // namespace

// The defaults named in this text are typed by hand; a change to levels, dt or window in Options
// has to be repeated here.
std::string UsageText() {
    return "usage: chromafield validate [CONTENT_DIR]\n"
           "       chromafield balance [--runs K] [--out DIR] [--jobs J]\n"
           "       chromafield [options]\n"
           "  --headless            no window, no GL, no audio device; fixed frame time\n"
           "  --script FILE|-       run a scenario script; - reads standard input (headless);\n"
           "                        in the window a FILE runs shown, with screenshot FILE\n"
           "  --autoplay            a bot plays: in the window to watch, or headless (below)\n"
           "  --levels N            headless autoplay: win N levels in a row (default 1)\n"
           "  --trace FILE          headless autoplay: write the share of cubes once a second as\n"
           "                        CSV (level number, level, seconds, share)\n"
           "  --data-dir DIR        settings store, log and analytics.jsonl live here\n"
           "                        (default $XDG_DATA_HOME/chromafield or "
           "~/.local/share/chromafield)\n"
           "  --dt SECONDS          headless frame time (default 1/60)\n"
           "  --window WxH          window or virtual screen size (default 540x960)\n"
           "  --seed N              seed of the game's random choices (default: fixed when\n"
           "                        headless, so runs repeat; new every run in the window)\n"
           "  --fullscreen          fullscreen window\n"
           "  --screenshot FILE     with --frames N: run N frames in the window, write a PNG of "
           "the last\n"
           "  --frames N            frames to run before the screenshot (or before quitting)\n"
           "  --help                this list\n";
}

ParseResult ParseCommandLine(int argc, const char* const* argv, Options& options,
                             std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the next word as the option's value and moves i onto it, so the loop's own ++i
        // then steps past it. The word is not examined, which lets "-" through as the value of
        // --script.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--help" || arg == "-h") {
            // Returns at once, so words after --help are not checked, but a wrong word before it
            // has already ended the parse with Error.
            return ParseResult::Help;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--script") {
            if (!value(v)) {
                return ParseResult::Error;
            }
            options.script = std::string(v);
        } else if (arg == "--levels") {
            if (!value(v)) {
                return ParseResult::Error;
            }
            if (!ParseInt(v, options.levels) || options.levels < 1) {
                error = "--levels needs a whole number of at least 1, not '" + std::string(v) + "'";
                return ParseResult::Error;
            }
        } else if (arg == "--trace") {
            if (!value(v)) {
                return ParseResult::Error;
            }
            options.trace = std::string(v);
        } else if (arg == "--data-dir") {
            if (!value(v)) {
                return ParseResult::Error;
            }
            options.dataDir = std::string(v);
        } else if (arg == "--screenshot") {
            if (!value(v)) {
                return ParseResult::Error;
            }
            options.screenshot = std::string(v);
        } else if (arg == "--frames") {
            if (!value(v)) {
                return ParseResult::Error;
            }
            if (!ParseInt(v, options.frames) || options.frames < 1) {
                error = "--frames needs a whole number of at least 1, not '" + std::string(v) + "'";
                return ParseResult::Error;
            }
        } else if (arg == "--dt") {
            if (!value(v)) {
                return ParseResult::Error;
            }
            // Written as !(dt > 0) because a NaN fails every such comparison and would slip past
            // dt <= 0. Infinity is caught by the upper limit. 0 is refused and 1 is accepted.
            if (!ParseFloat(v, options.dt) || !(options.dt > 0.0f) || options.dt > 1.0f) {
                error = "--dt needs seconds between 0 and 1, not '" + std::string(v) + "'";
                return ParseResult::Error;
            }
        } else if (arg == "--seed") {
            if (!value(v)) {
                return ParseResult::Error;
            }
            // Read into a type wider than the 32-bit seed, so 4294967296 parses and is then
            // refused by the range test. A still larger number comes back as an error in ec, and
            // "-1" fails because from_chars takes no minus sign for unsigned types.
            unsigned long long seed = 0;
            const char* end = v.data() + v.size();
            auto [ptr, ec] = std::from_chars(v.data(), end, seed);
            if (ec != std::errc() || ptr != end || seed > 0xffffffffull) {
                error = "--seed needs a whole number from 0 to 4294967295, not '" + std::string(v) +
                        "'";
                return ParseResult::Error;
            }
            // Assigning makes the optional hold a value, so a given seed of 0 differs from no
            // seed.
            options.seed = static_cast<std::uint32_t>(seed);
        } else if (arg == "--window") {
            if (!value(v)) {
                return ParseResult::Error;
            }
            if (!ParseSize(v, options.window)) {
                error = "--window needs WIDTHxHEIGHT, not '" + std::string(v) + "'";
                return ParseResult::Error;
            }
        } else {
            error = "unknown option '" + std::string(arg) + "' (see --help)";
            return ParseResult::Error;
        }
    }
    if (options.script && !options.headless && (*options.script == "-" || options.autoplay)) {
        error = "in the window --script takes a FILE and no --autoplay";
        return ParseResult::Error;
    }
    // A given --frames is at least 1, so a value below 1 here is the default 0 and means the
    // option was left out.
    if (options.screenshot && options.frames < 1) {
        error = "--screenshot needs --frames N";
        return ParseResult::Error;
    }
    return ParseResult::Run;
}

}  // namespace cf

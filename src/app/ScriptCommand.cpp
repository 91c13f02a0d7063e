#include "app/ScriptCommand.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "content/data/ContentLimits.h"
#include "platform/store/JsonText.h"

namespace cf {

struct ScriptWords {
    /// The line without its comment.
    std::string_view text;
    /// Its words, the verb first.
    std::vector<std::string_view> words;

    std::string_view operator[](std::size_t i) const { return words[i]; }
    std::size_t Count() const { return words.size() - 1; }
    /// The rest of the line after the first `skip` words, as written.
    std::string_view Rest(std::size_t skip) const;
};

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

/// Input quoted in a message, cut short when long.
std::string Quoted(std::string_view text) {
    std::string quoted = "'";
    quoted += Excerpt(text);
    quoted += '\'';
    return quoted;
}

// The words point into `text`, which must outlive them. Runs of blanks count as one separator, and
// the i > start test keeps trailing blanks from adding an empty word.
std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsSpace(text[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < text.size() && !IsSpace(text[i])) {
            ++i;
        }
        if (i > start) {
            words.push_back(text.substr(start, i - start));
        }
    }
    return words;
}

// Accepts the text only when all of it is one number that fits T: "12a" fails, and so does "1.5"
// for an int. from_chars also reads "inf" and "nan", which the isfinite test refuses for
// floating-point types. On a failed parse `out` keeps its old value.
template <typename T>
bool Number(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(out)) {
            return false;
        }
    }
    return ec == std::errc() && ptr == end;
}

/// A number of seconds in `range`, named for the verb in the message.
bool SecondsIn(std::string_view verb, std::string_view text, FloatRange range, bool positive,
               float& out, std::string& error) {
    if (Number(text, out) && (positive ? out > 0.0f : out >= 0.0f) && out <= range.max) {
        return true;
    }
    error = std::string(verb) + " needs a " + (positive ? "positive number" : "number") +
            " of seconds up to " + std::to_string(static_cast<long long>(range.max)) + ", not " +
            Quoted(text);
    return false;
}

/// The optional MAX seconds after a waiting command's one argument; 600 without.
bool Limit(const ScriptWords& w, float& limit, std::string& error) {
    limit = limits::kScriptWaitDefault;
    return w.Count() < 2 || SecondsIn(w[0], w[2], limits::kScriptWait, true, limit, error);
}

bool ParseFrames(const ScriptWords& w, ScriptArgs& out, std::string& error) {
    script::Frames c;
    if (!Number(w[1], c.count) || c.count < 0 || c.count > limits::kScriptFrames.max) {
        error = "frames needs a whole number of frames from 0 to " +
                std::to_string(limits::kScriptFrames.max) + ", not " + Quoted(w[1]);
        return false;
    }
    out = c;
    return true;
}

bool ParseSeconds(const ScriptWords& w, ScriptArgs& out, std::string& error) {
    script::Seconds c;
    if (!SecondsIn("seconds", w[1], limits::kScriptSeconds, false, c.seconds, error)) {
        return false;
    }
    out = c;
    return true;
}

bool ParseUntil(const ScriptWords& w, ScriptArgs& out, std::string& error) {
    static constexpr std::string_view kStates[] = {"Color", "InGame", "EndGame"};
    script::Until c;
    const auto* state = std::find(std::begin(kStates), std::end(kStates), w[1]);
    if (state == std::end(kStates)) {
        error = "until needs Color, InGame or EndGame, not " + Quoted(w[1]);
        return false;
    }
    c.state = static_cast<int>(state - std::begin(kStates));
    c.stateName = std::string(w[1]);
    if (!Limit(w, c.limit, error)) {
        return false;
    }
    out = std::move(c);
    return true;
}

bool ParseUntilPressable(const ScriptWords& w, ScriptArgs& out, std::string& error) {
    script::UntilPressable c;
    c.name = std::string(w[1]);
    if (!Limit(w, c.limit, error)) {
        return false;
    }
    out = std::move(c);
    return true;
}

/// A string value is the rest of the line as written; the other types are one word.
bool ParseSet(const ScriptWords& w, ScriptArgs& out, std::string& error) {
    script::Set c;
    c.key = std::string(w[1]);
    const std::string_view type = w[2];
    if (type == "string") {
        c.value = std::string(w.Rest(3));
    } else if (w.Count() != 3) {
        error = "set expects: set KEY int|float|string VALUE";
        return false;
    } else if (int i = 0; type == "int") {
        if (!Number(w[3], i)) {
            error = "set " + Excerpt(c.key) + " int needs a whole number, not " + Quoted(w[3]);
            return false;
        }
        c.value = i;
    } else if (float f = 0.0f; type == "float") {
        if (!Number(w[3], f)) {
            error = "set " + Excerpt(c.key) + " float needs a number, not " + Quoted(w[3]);
            return false;
        }
        c.value = f;
    } else {
        error = "set needs the type int, float or string, not " + Quoted(type);
        return false;
    }
    out = std::move(c);
    return true;
}

bool ParseDelete(const ScriptWords& w, ScriptArgs& out, std::string& /*error*/) {
    out = script::Delete{std::string(w[1])};
    return true;
}

/// Two numbers, for the taps.
bool Point(const ScriptWords& w, float& a, float& b, std::string& error) {
    if (Number(w[1], a) && Number(w[2], b)) {
        return true;
    }
    error = std::string(w[0]) + " needs two numbers, not " +
            Quoted(std::string(w[1]) + " " + std::string(w[2]));
    return false;
}

bool ParseTapWorld(const ScriptWords& w, ScriptArgs& out, std::string& error) {
    script::TapWorld c;
    if (!Point(w, c.x, c.z, error)) {
        return false;
    }
    out = c;
    return true;
}

bool ParseTapScreen(const ScriptWords& w, ScriptArgs& out, std::string& error) {
    script::TapScreen c;
    if (!Point(w, c.x, c.y, error)) {
        return false;
    }
    out = c;
    return true;
}

bool ParsePress(const ScriptWords& w, ScriptArgs& out, std::string& /*error*/) {
    out = script::Press{std::string(w[1])};
    return true;
}

bool ParseDump(const ScriptWords& /*w*/, ScriptArgs& out, std::string& /*error*/) {
    out = script::Dump{};
    return true;
}

/// `expect PATH VALUE` or `expect PATH >=|<= NUMBER`, the value in JSON.
bool ParseExpect(const ScriptWords& w, ScriptArgs& out, std::string& error) {
    script::Expect c;
    c.path = std::string(w[1]);
    std::string_view value = w.Rest(2);
    if (w[2] == ">=" || w[2] == "<=") {
        c.comparison = w[2] == ">=" ? script::Comparison::AtLeast : script::Comparison::AtMost;
        value = w.Rest(3);
    }
    std::string why;
    std::optional<nlohmann::json> expected = ParseJsonText(value, why);
    if (!expected) {
        error = "expect needs a JSON value, not " + Quoted(value) + " (" + why + ")";
        return false;
    }
    c.expected = std::move(*expected);
    if (c.comparison != script::Comparison::Equal && !c.expected.is_number()) {
        error = "expect " + Excerpt(c.path) + " " + std::string(w[2]) + " needs a number";
        return false;
    }
    out = std::move(c);
    return true;
}

bool ParseScreen(const ScriptWords& w, ScriptArgs& out, std::string& error) {
    if (w.Count() != 2 && w.Count() != 6) {
        error = "screen expects: screen W H [LEFT TOP RIGHT BOTTOM]";
        return false;
    }
    script::Screen c;
    const auto side = limits::kScreenSide;
    if (!Number(w[1], c.width) || !Number(w[2], c.height) || c.width < side.min ||
        c.height < side.min || c.width > side.max || c.height > side.max) {
        error = "screen needs a width and height in whole pixels from 1 to " +
                std::to_string(side.max) + ", not '" + std::string(w[1]) + " " + std::string(w[2]) +
                "'";
        return false;
    }
    for (std::size_t i = 3; i <= w.Count(); ++i) {
        if (!Number(w[i], c.insets[i - 3]) || c.insets[i - 3] < 0.0f) {
            error = "screen needs safe-area insets of 0 or more pixels, not '" + std::string(w[i]) +
                    "'";
            return false;
        }
    }
    out = c;
    return true;
}

bool ParseFocus(const ScriptWords& w, ScriptArgs& out, std::string& error) {
    if (w[1] != "on" && w[1] != "off") {
        error = "focus needs on or off, not " + Quoted(w[1]);
        return false;
    }
    out = script::Focus{w[1] == "on"};
    return true;
}

bool ParseCheckLayout(const ScriptWords& w, ScriptArgs& out, std::string& error) {
    script::CheckLayout c;
    const auto ratio = limits::kPixelRatio;
    if (w.Count() == 1 &&
        (!Number(w[1], c.pixelRatio) || c.pixelRatio < ratio.min || c.pixelRatio > ratio.max)) {
        error = "check-layout needs a pixel ratio from " +
                std::to_string(static_cast<int>(ratio.min)) + " to " +
                std::to_string(static_cast<int>(ratio.max)) + ", not " + Quoted(w[1]);
        return false;
    }
    out = c;
    return true;
}

bool ParseScreenshot(const ScriptWords& w, ScriptArgs& out, std::string& /*error*/) {
    out = script::Screenshot{std::string(w[1])};
    return true;
}

constexpr std::size_t kAnyWords = std::numeric_limits<std::size_t>::max();

constexpr ScriptVerbInfo kVerbs[] = {
    {"frames", "frames N", "advance N frames", 1, 1, ParseFrames},
    {"seconds", "seconds S", "advance frames until S seconds of unscaled time have passed", 1, 1,
     ParseSeconds},
    {"until", "until STATE [MAX]",
     "advance until the game state is `Color`, `InGame` or `EndGame`; fails after MAX seconds "
     "(default 600)",
     1, 2, ParseUntil},
    {"until-pressable", "until-pressable NAME [MAX]",
     "advance until the button or toggle NAME can be pressed (the pre-game screen's "
     "`PlayButton`, say); fails after MAX seconds (default 600)",
     1, 2, ParseUntilPressable},
    {"set", "set KEY int|float|string VALUE",
     "write the settings store directly (a string is the rest of the line)", 3, kAnyWords,
     ParseSet},
    {"delete", "delete KEY", "delete a key of the settings store", 1, 1, ParseDelete},
    {"tap-world", "tap-world X Z",
     "a pointer press at the screen point of the arena point (X, cube height, Z), then one "
     "frame",
     2, 2, ParseTapWorld},
    {"tap-screen", "tap-screen X Y", "a pointer press at a screen pixel, then one frame", 2, 2,
     ParseTapScreen},
    {"press", "press NAME",
     "click the active button or toggle named NAME through the UI event path", 1, 1, ParsePress},
    {"dump", "dump", "print one JSON line: the state snapshot", 0, 0, ParseDump},
    {"screen", "screen W H [LEFT TOP RIGHT BOTTOM]",
     "headless: the virtual screen becomes W x H pixels, with that much of each "
     "edge taken by a notch, rounded corners or system bars (the safe area, 0 when not given); "
     "the layout and the camera follow at once",
     2, 6, ParseScreen},
    {"focus", "focus on|off",
     "the window gains or loses the focus (the page is shown or hidden), then one frame", 1, 1,
     ParseFocus},
    {"check-layout", "check-layout [RATIO]",
     "fail unless every active button and toggle lies inside the safe area, clear of every "
     "other one and of any image drawn over it, and every shown text draws at 12 CSS pixels or "
     "more (RATIO: screen pixels per CSS pixel, as a browser's device pixel ratio; 1 when not "
     "given, a window's); the message names each widget or text and what is wrong",
     0, 1, ParseCheckLayout},
    {"screenshot", "screenshot FILE",
     "in the window: write a PNG of the frame the script has reached (headless runs fail it)", 1, 1,
     ParseScreenshot},
    {"expect", "expect PATH VALUE",
     "fail unless the dump's field at PATH (dots and indices, e.g. `cubes.human`, `screens.0`) "
     "equals the JSON VALUE (a missing field equals `null`); `expect PATH >= NUMBER` and `<=` "
     "compare numbers",
     2, kAnyWords, ParseExpect},
};

}  // namespace

std::string_view ScriptWords::Rest(std::size_t skip) const {
    std::size_t i = 0;
    for (std::size_t w = 0; w < skip; ++w) {
        while (i < text.size() && IsSpace(text[i])) {
            ++i;
        }
        while (i < text.size() && !IsSpace(text[i])) {
            ++i;
        }
    }
    while (i < text.size() && IsSpace(text[i])) {
        ++i;
    }
    std::string_view rest = text.substr(i);
    while (!rest.empty() && IsSpace(rest.back())) {
        rest.remove_suffix(1);
    }
    return rest;
}

std::span<const ScriptVerbInfo> ScriptVerbs() {
    return kVerbs;
}

std::string ScriptUsageTable() {
    std::string table = "| command | effect |\n|---|---|\n";
    for (const ScriptVerbInfo& verb : kVerbs) {
        std::string usage;
        for (const char c : verb.usage) {
            // A bar inside a cell would end it.
            usage += c == '|' ? std::string("\\|") : std::string(1, c);
        }
        table += "| `" + usage + "` | " + std::string(verb.effect) + " |\n";
    }
    return table;
}

std::optional<ScriptCommand> ParseScriptLine(std::string_view text, int line, std::string& error) {
    error.clear();
    // Editors on some systems start a file with a byte-order mark.
    if (line == 1 && text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    if (const std::size_t hash = text.find('#'); hash != std::string_view::npos) {
        text = text.substr(0, hash);
    }
    ScriptWords words{text, Split(text)};
    if (words.words.empty()) {
        return std::nullopt;
    }
    for (const ScriptVerbInfo& verb : kVerbs) {
        if (verb.name != words[0]) {
            continue;
        }
        if (words.Count() < verb.minWords || words.Count() > verb.maxWords) {
            error = std::string(verb.name) + " expects: " + std::string(verb.usage);
            return std::nullopt;
        }
        ScriptCommand command{line, script::Dump{}};
        if (!verb.parse(words, command.args, error)) {
            return std::nullopt;
        }
        return command;
    }
    error = "unknown command " + Quoted(words[0]);
    return std::nullopt;
}

}  // namespace cf

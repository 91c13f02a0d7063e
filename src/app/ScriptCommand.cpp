#include "app/ScriptCommand.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "platform/store/JsonText.h"

namespace cf {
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

/// The rest of the line after the first `skip` words, as written.
std::string_view Rest(std::string_view text, std::size_t skip) {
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

/// False, with the usage as the error, unless the verb has `min` to `max` arguments.
bool Args(const std::vector<std::string_view>& w, std::size_t min, std::size_t max,
          const char* usage, std::string& error) {
    if (w.size() - 1 < min || w.size() - 1 > max) {
        error = std::string(w[0]) + " expects: " + usage;
        return false;
    }
    return true;
}

/// The optional MAX seconds after a waiting command's one argument; 600 without.
bool Limit(const std::vector<std::string_view>& w, ScriptCommand& c, std::string& error) {
    c.seconds = 600.0f;
    if (w.size() == 3 && (!Number(w[2], c.seconds) || c.seconds <= 0.0f)) {
        error = std::string(w[0]) + " needs a positive number of seconds, not " + Quoted(w[2]);
        return false;
    }
    return true;
}

/// `until STATE [MAX]`: the state by name and number, and the longest wait.
bool ParseUntil(const std::vector<std::string_view>& w, ScriptCommand& c, std::string& error) {
    if (!Args(w, 1, 2, "until Color|InGame|EndGame [MAX]", error)) {
        return false;
    }
    if (w[1] == "Color") {
        c.state = 0;
    } else if (w[1] == "InGame") {
        c.state = 1;
    } else if (w[1] == "EndGame") {
        c.state = 2;
    } else {
        error = "until needs Color, InGame or EndGame, not " + Quoted(w[1]);
        return false;
    }
    c.key = std::string(w[1]);
    return Limit(w, c, error);
}

/// `set KEY int|float|string VALUE`: a string value is the rest of the line as written.
bool ParseSet(const std::vector<std::string_view>& w, std::string_view text, ScriptCommand& c,
              std::string& error) {
    if (w.size() < 4 || (w[2] != "string" && w.size() != 4)) {
        error = "set expects: set KEY int|float|string VALUE";
        return false;
    }
    c.key = std::string(w[1]);
    c.text = std::string(w[2] == "string" ? Rest(text, 3) : w[3]);
    if (w[2] == "int") {
        c.type = SettingType::Int;
        if (!Number(c.text, c.integer)) {
            error = "set " + Excerpt(c.key) + " int needs a whole number, not " + Quoted(c.text);
            return false;
        }
    } else if (w[2] == "float") {
        c.type = SettingType::Float;
        if (!Number(c.text, c.number)) {
            error = "set " + Excerpt(c.key) + " float needs a number, not " + Quoted(c.text);
            return false;
        }
    } else if (w[2] == "string") {
        c.type = SettingType::String;
    } else {
        error = "set needs the type int, float or string, not " + Quoted(w[2]);
        return false;
    }
    return true;
}

/// `expect PATH VALUE` or `expect PATH >=|<= NUMBER`, the value in JSON.
bool ParseExpect(const std::vector<std::string_view>& w, std::string_view text, ScriptCommand& c,
                 std::string& error) {
    if (w.size() < 3) {
        error = "expect expects: expect PATH VALUE, or expect PATH >=|<= NUMBER";
        return false;
    }
    c.key = std::string(w[1]);
    std::string_view value = Rest(text, 2);
    if (w[2] == ">=" || w[2] == "<=") {
        c.comparison = w[2] == ">=" ? Comparison::AtLeast : Comparison::AtMost;
        value = Rest(text, 3);
    }
    std::string why;
    std::optional<nlohmann::json> expected = ParseJsonText(value, why);
    if (!expected) {
        error = "expect needs a JSON value, not " + Quoted(value) + " (" + why + ")";
        return false;
    }
    c.expected = std::move(*expected);
    if (c.comparison != Comparison::Equal && !c.expected.is_number()) {
        error = "expect " + Excerpt(c.key) + " " + std::string(w[2]) + " needs a number";
        return false;
    }
    return true;
}

/// `screen W H [LEFT TOP RIGHT BOTTOM]`: the size and the safe-area insets in pixels.
bool ParseScreen(const std::vector<std::string_view>& w, ScriptCommand& c, std::string& error) {
    if (w.size() != 3 && w.size() != 7) {
        error = "screen expects: screen W H [LEFT TOP RIGHT BOTTOM]";
        return false;
    }
    int width = 0;
    int height = 0;
    if (!Number(w[1], width) || !Number(w[2], height) || width < 1 || height < 1 || width > 16384 ||
        height > 16384) {
        error = "screen needs a width and height in whole pixels from 1 to 16384, not '" +
                std::string(w[1]) + " " + std::string(w[2]) + "'";
        return false;
    }
    c.x = static_cast<float>(width);
    c.y = static_cast<float>(height);
    for (std::size_t i = 3; i < w.size(); ++i) {
        if (!Number(w[i], c.insets[i - 3]) || c.insets[i - 3] < 0.0f) {
            error = "screen needs safe-area insets of 0 or more pixels, not '" + std::string(w[i]) +
                    "'";
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<ScriptCommand> ParseScriptLine(std::string_view text, int line, std::string& error) {
    error.clear();
    // Editors on some systems start a file with a byte-order mark.
    if (line == 1 && text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    if (const std::size_t hash = text.find('#'); hash != std::string_view::npos) {
        text = text.substr(0, hash);
    }
    const std::vector<std::string_view> w = Split(text);
    if (w.empty()) {
        return std::nullopt;
    }
    ScriptCommand c;
    c.line = line;
    const std::string_view verb = w[0];
    auto args = [&](std::size_t min, std::size_t max, const char* usage) {
        return Args(w, min, max, usage, error);
    };
    auto fail = [&](std::string message) {
        error = std::move(message);
        return std::nullopt;
    };
    if (verb == "frames") {
        c.verb = ScriptVerb::Frames;
        if (!args(1, 1, "frames N")) {
            return std::nullopt;
        }
        if (!Number(w[1], c.count) || c.count < 0) {
            return fail("frames needs a whole number of frames, not " + Quoted(w[1]));
        }
    } else if (verb == "seconds") {
        c.verb = ScriptVerb::Seconds;
        if (!args(1, 1, "seconds S")) {
            return std::nullopt;
        }
        if (!Number(w[1], c.seconds) || c.seconds < 0.0f) {
            return fail("seconds needs a number of seconds, not " + Quoted(w[1]));
        }
    } else if (verb == "until") {
        c.verb = ScriptVerb::Until;
        if (!ParseUntil(w, c, error)) {
            return std::nullopt;
        }
    } else if (verb == "until-pressable") {
        c.verb = ScriptVerb::UntilPressable;
        if (!args(1, 2, "until-pressable NAME [MAX]")) {
            return std::nullopt;
        }
        c.key = std::string(w[1]);
        if (!Limit(w, c, error)) {
            return std::nullopt;
        }
    } else if (verb == "set") {
        c.verb = ScriptVerb::Set;
        if (!ParseSet(w, text, c, error)) {
            return std::nullopt;
        }
    } else if (verb == "delete") {
        c.verb = ScriptVerb::Delete;
        if (!args(1, 1, "delete KEY")) {
            return std::nullopt;
        }
        c.key = std::string(w[1]);
    } else if (verb == "tap-world" || verb == "tap-screen") {
        c.verb = verb == "tap-world" ? ScriptVerb::TapWorld : ScriptVerb::TapScreen;
        if (!args(2, 2, verb == "tap-world" ? "tap-world X Z" : "tap-screen X Y")) {
            return std::nullopt;
        }
        if (!Number(w[1], c.x) || !Number(w[2], c.y)) {
            return fail(std::string(verb) + " needs two numbers, not " +
                        Quoted(std::string(w[1]) + " " + std::string(w[2])));
        }
    } else if (verb == "press") {
        c.verb = ScriptVerb::Press;
        if (!args(1, 1, "press NAME")) {
            return std::nullopt;
        }
        c.key = std::string(w[1]);
    } else if (verb == "dump") {
        c.verb = ScriptVerb::Dump;
        if (!args(0, 0, "dump")) {
            return std::nullopt;
        }
    } else if (verb == "expect") {
        c.verb = ScriptVerb::Expect;
        if (!ParseExpect(w, text, c, error)) {
            return std::nullopt;
        }
    } else if (verb == "screen") {
        c.verb = ScriptVerb::Screen;
        if (!ParseScreen(w, c, error)) {
            return std::nullopt;
        }
    } else if (verb == "focus") {
        c.verb = ScriptVerb::Focus;
        if (!args(1, 1, "focus on|off")) {
            return std::nullopt;
        }
        if (w[1] != "on" && w[1] != "off") {
            return fail("focus needs on or off, not " + Quoted(w[1]));
        }
        c.state = w[1] == "on" ? 1 : 0;
    } else if (verb == "check-layout") {
        c.verb = ScriptVerb::CheckLayout;
        if (!args(0, 0, "check-layout")) {
            return std::nullopt;
        }
    } else if (verb == "screenshot") {
        c.verb = ScriptVerb::Screenshot;
        if (!args(1, 1, "screenshot FILE")) {
            return std::nullopt;
        }
        c.key = std::string(w[1]);
    } else {
        return fail("unknown command " + Quoted(verb));
    }
    return c;
}

}  // namespace cf

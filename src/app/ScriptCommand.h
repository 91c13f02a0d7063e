#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

namespace cf {

/// The arguments of each verb of the script language, one struct a verb.
namespace script {

struct Frames {
    long count = 0;
};
struct Seconds {
    float seconds = 0.0f;
};
struct Until {
    /// The game state's value and its name as written.
    int state = 0;
    std::string stateName;
    float limit = 0.0f;
};
struct UntilPressable {
    std::string name;
    float limit = 0.0f;
};
struct Set {
    std::string key;
    /// The value to store, of the type the line gives.
    std::variant<int, float, std::string> value;
};
struct Delete {
    std::string key;
};
struct TapWorld {
    float x = 0.0f;
    float z = 0.0f;
};
struct TapScreen {
    float x = 0.0f;
    float y = 0.0f;
};
struct Press {
    std::string name;
};
struct Dump {};
enum class Comparison { Equal, AtLeast, AtMost };
struct Expect {
    std::string path;
    Comparison comparison = Comparison::Equal;
    nlohmann::json expected;
};
struct Screen {
    int width = 0;
    int height = 0;
    /// Safe-area insets: left, top, right, bottom.
    std::array<float, 4> insets{};
};
struct Focus {
    bool on = true;
};
struct CheckLayout {
    /// Screen pixels per CSS pixel of the device played (1 for a window).
    float pixelRatio = 1.0f;
};
struct Screenshot {
    std::string file;
};

}  // namespace script

using ScriptArgs =
    std::variant<script::Frames, script::Seconds, script::Until, script::UntilPressable,
                 script::Set, script::Delete, script::TapWorld, script::TapScreen, script::Press,
                 script::Dump, script::Expect, script::Screen, script::Focus, script::CheckLayout,
                 script::Screenshot>;

/// One checked line of a scenario script.
struct ScriptCommand {
    int line = 0;
    ScriptArgs args;
};

/// A line split into words, for the verbs' parsers.
struct ScriptWords;

/// One verb of the script language: its name, its usage, what it does (the README's table,
/// `--script-help` and the parser's messages all come from these), how many words may follow
/// it and how they are read. A new verb is a row of the table in ScriptCommand.cpp, its
/// struct in `script` and `ScriptArgs`, and its case in ScriptRunner (the build asks for it).
struct ScriptVerbInfo {
    std::string_view name;
    std::string_view usage;
    std::string_view effect;
    std::size_t minWords;
    std::size_t maxWords;
    /// Reads the words after the verb; false with `error` set when they are wrong.
    bool (*parse)(const ScriptWords& line, ScriptArgs& out, std::string& error);
};

/// Every verb, in the order the README lists them.
std::span<const ScriptVerbInfo> ScriptVerbs();
/// The verbs as a Markdown table (`chromafield --script-help`, and the README's).
std::string ScriptUsageTable();

/// Parses one line. Returns nullopt for a blank or comment line; on a malformed line returns
/// nullopt and fills `error` with what is wrong.
std::optional<ScriptCommand> ParseScriptLine(std::string_view text, int line, std::string& error);

}  // namespace cf

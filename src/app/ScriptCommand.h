#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace cf {

enum class ScriptVerb {
    Frames,
    Seconds,
    Until,
    UntilPressable,
    Set,
    Delete,
    TapWorld,
    TapScreen,
    Press,
    Dump,
    Expect,
    Screen,
    CheckLayout,
    Screenshot,
    Focus
};
enum class SettingType { Int, Float, String };
enum class Comparison { Equal, AtLeast, AtMost };

/// One checked line of a scenario script.
struct ScriptCommand {
    ScriptVerb verb = ScriptVerb::Dump;
    int line = 0;
    long count = 0;                 // frames
    float seconds = 0.0f;           // seconds, until's and until-pressable's limit
    float x = 0.0f;                 // tap-world X / tap-screen X / screen width
    float y = 0.0f;                 // tap-world Z / tap-screen Y / screen height
    std::array<float, 4> insets{};  // screen: safe-area insets left, top, right, bottom
    int state = 0;                  // until: the game state's value; focus: 1 on, 0 off
    std::string
        key;  // set/delete key, press and until-pressable name, expect path, screenshot file
    SettingType type = SettingType::Int;
    std::string text;  // set's value as written
    int integer = 0;   // set int's value
    float number = 0;  // set float's value
    Comparison comparison = Comparison::Equal;
    nlohmann::json expected;  // expect's value
};

/// Parses one line. Returns nullopt for a blank or comment line; on a malformed line returns
/// nullopt and fills `error` with what is wrong.
std::optional<ScriptCommand> ParseScriptLine(std::string_view text, int line, std::string& error);

}  // namespace cf

#include "app/ScriptRunner.h"

#include <functional>

#include <fstream>
#include <iostream>
#include <vector>

#include "app/GameSession.h"
#include "app/ScreenPoint.h"
#include "app/StateDump.h"
#include "platform/scene/Input.h"
#include "platform/store/JsonText.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/UiLayoutCheck.h"
#include "platform/ui/UiSelectable.h"
#include "platform/ui/UiSystem.h"

namespace cf {
namespace {

const char* StateName(int state) {
    switch (state) {
        case 0:
            return "Color";
        case 1:
            return "InGame";
        case 2:
            return "EndGame";
        default:
            return "none";
    }
}

/// Follows a path of object keys and array indices separated by dots.
const nlohmann::json* Lookup(const nlohmann::json& root, const std::string& path) {
    const nlohmann::json* node = &root;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t dot = path.find('.', start);
        const std::string part =
            path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (node->is_object()) {
            auto it = node->find(part);
            if (it == node->end()) {
                return nullptr;
            }
            node = &*it;
        } else if (node->is_array()) {
            std::size_t index = 0;
            try {
                std::size_t used = 0;
                index = std::stoul(part, &used);
                if (used != part.size()) {
                    return nullptr;
                }
            } catch (const std::exception&) {
                return nullptr;
            }
            if (index >= node->size()) {
                return nullptr;
            }
            node = &(*node)[index];
        } else {
            return nullptr;
        }
        if (dot == std::string::npos) {
            break;
        }
        start = dot + 1;
    }
    return node;
}

}  // namespace

ScriptRunner::ScriptRunner(GameSession& session, std::ostream& out, std::ostream& err)
    : session_(session), out_(out), err_(err) {}

int ScriptRunner::RunFile(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        err_ << "cannot read script " << path << "\n";
        return 2;
    }
    std::vector<ScriptCommand> commands;
    std::string text;
    std::string error;
    for (int line = 1; std::getline(file, text); ++line) {
        auto command = ParseScriptLine(text, line, error);
        if (!error.empty()) {
            err_ << "script line " << line << ": " << error << "\n";
            return 2;
        }
        if (command) {
            commands.push_back(std::move(*command));
        }
    }
    for (const ScriptCommand& command : commands) {
        if (!Execute(command, error)) {
            err_ << "script line " << command.line << ": " << error << "\n";
            return 1;
        }
    }
    return 0;
}

int ScriptRunner::RunStream(std::istream& in) {
    std::string text;
    std::string error;
    for (int line = 1; std::getline(in, text); ++line) {
        auto command = ParseScriptLine(text, line, error);
        if (!error.empty()) {
            err_ << "script line " << line << ": " << error << "\n";
            return 2;
        }
        if (command && !Execute(*command, error)) {
            err_ << "script line " << line << ": " << error << "\n";
            return 1;
        }
    }
    return 0;
}

void ScriptRunner::Tap(float x, float y) {
    Input& input = session_.GetEngine().GetInput();
    input.PointerMove({x, y});
    input.PointerDown({x, y});
    input.PointerUp({x, y});
    session_.Frame();
}

bool ScriptRunner::AdvanceUntil(const std::function<bool()>& reached, float seconds) {
    Engine& engine = session_.GetEngine();
    const double limit = static_cast<double>(engine.GetTime().UnscaledTime()) + seconds;
    while (!reached()) {
        if (static_cast<double>(engine.GetTime().UnscaledTime()) >= limit) {
            return false;
        }
        session_.Frame();
    }
    return true;
}

bool ScriptRunner::Execute(const ScriptCommand& c, std::string& error) {
    Engine& engine = session_.GetEngine();
    switch (c.verb) {
        case ScriptVerb::Frames:
            for (long i = 0; i < c.count; ++i) {
                session_.Frame();
            }
            return true;
        case ScriptVerb::Seconds: {
            const double target = static_cast<double>(engine.GetTime().UnscaledTime()) + c.seconds;
            // Slack for float drift so that "seconds 1" at 1/60 s is sixty frames.
            while (static_cast<double>(engine.GetTime().UnscaledTime()) < target - 1e-4) {
                session_.Frame();
            }
            return true;
        }
        case ScriptVerb::Until:
            if (!AdvanceUntil([&] { return CurrentGameState(session_) == c.state; }, c.seconds)) {
                const std::optional<int> now = CurrentGameState(session_);
                error = "until " + c.key + ": not reached after " +
                        std::to_string(static_cast<int>(c.seconds)) + " s (state is " +
                        (now ? StateName(*now) : "none") + ")";
                return false;
            }
            return true;
        case ScriptVerb::UntilPressable:
            if (!AdvanceUntil([&] { return Ui().FindActivePressable(c.key) != nullptr; },
                              c.seconds)) {
                error = "until-pressable " + c.key + ": not pressable after " +
                        std::to_string(static_cast<int>(c.seconds)) + " s";
                return false;
            }
            return true;
        case ScriptVerb::Set:
            switch (c.type) {
                case SettingType::Int:
                    engine.Settings().SetInt(c.key, c.integer);
                    break;
                case SettingType::Float:
                    engine.Settings().SetFloat(c.key, c.number);
                    break;
                case SettingType::String:
                    engine.Settings().SetString(c.key, c.text);
                    break;
            }
            return true;
        case ScriptVerb::Delete:
            engine.Settings().DeleteKey(c.key);
            return true;
        case ScriptVerb::TapScreen:
            Tap(c.x, c.y);
            return true;
        case ScriptVerb::TapWorld: {
            const std::optional<glm::vec2> screen = ArenaPointOnScreen(c.x, c.y, error);
            if (!screen) {
                error = "tap-world: " + error;
                return false;
            }
            Tap(screen->x, screen->y);
            return true;
        }
        case ScriptVerb::Press: {
            UiSelectable* widget = Ui().FindActivePressable(c.key);
            if (widget == nullptr) {
                error = "press " + c.key + ": no active button or toggle of that name";
                return false;
            }
            widget->Press();
            session_.Frame();
            return true;
        }
        case ScriptVerb::Dump:
            out_ << DumpJsonLine(BuildStateDump(session_)) << std::endl;
            return true;
        case ScriptVerb::Expect:
            return Expect(c, error);
        case ScriptVerb::Screen:
            if (screenshot_) {
                error = "screen: a window keeps its size; give it with --window";
                return false;
            }
            engine.GetInput().SetScreenSize({static_cast<int>(c.x), static_cast<int>(c.y)});
            engine.GetInput().SetSafeInsets({c.insets[0], c.insets[1], c.insets[2], c.insets[3]});
            return true;
        case ScriptVerb::Focus:
            engine.NotifyFocus(c.state == 1);
            session_.Frame();
            return true;
        case ScriptVerb::CheckLayout: {
            const glm::ivec2 size = engine.GetInput().ScreenSize();
            for (const UiLayoutFault& fault : FindLayoutFaults()) {
                error += (error.empty() ? "check-layout at " + std::to_string(size.x) + "x" +
                                              std::to_string(size.y) + ": "
                                        : "; ") +
                         fault.widget + " " + fault.problem;
            }
            return error.empty();
        }
        case ScriptVerb::Screenshot:
            if (!screenshot_) {
                error = "screenshot: headless runs draw nothing; run the script in the window";
                return false;
            }
            if (!screenshot_(c.key)) {
                error = "screenshot: cannot write " + c.key;
                return false;
            }
            return true;
    }
    return true;
}

bool ScriptRunner::Expect(const ScriptCommand& c, std::string& error) {
    const nlohmann::json dump = BuildStateDump(session_);
    const nlohmann::json* value = Lookup(dump, c.key);
    if (value == nullptr && c.comparison == Comparison::Equal && c.expected.is_null()) {
        return true;  // a field that is not there reads as null
    }
    if (value == nullptr) {
        error = "expect " + c.key + ": no such field in the dump";
        return false;
    }
    bool ok = false;
    switch (c.comparison) {
        case Comparison::Equal:
            ok = *value == c.expected || (value->is_number() && c.expected.is_number() &&
                                          value->get<double>() == c.expected.get<double>());
            break;
        case Comparison::AtLeast:
            ok = value->is_number() && value->get<double>() >= c.expected.get<double>();
            break;
        case Comparison::AtMost:
            ok = value->is_number() && value->get<double>() <= c.expected.get<double>();
            break;
    }
    if (!ok) {
        const char* op = c.comparison == Comparison::Equal     ? "=="
                         : c.comparison == Comparison::AtLeast ? ">="
                                                               : "<=";
        error = "expect " + c.key + " " + op + " " + Excerpt(DumpJsonLine(c.expected)) +
                ", but it is " + Excerpt(DumpJsonLine(*value));
    }
    return ok;
}

}  // namespace cf

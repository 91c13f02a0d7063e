#include "app/ScriptRunner.h"

#include <algorithm>
#include <functional>
#include <iostream>
#include <vector>

#include "app/GameSession.h"
#include "app/ScreenPoint.h"
#include "app/StateDump.h"
#include "content/data/ContentLimits.h"
#include "platform/scene/Input.h"
#include "platform/store/JsonText.h"
#include "platform/store/RegularFile.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/UiLayoutCheck.h"
#include "platform/ui/UiSelectable.h"
#include "platform/ui/UiSystem.h"

namespace cf {
namespace {

// Names for messages only; the numbers are those ParseUntil assigns.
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
    // <= lets a path that ends in a dot have one last, empty part, which is looked up like the
    // others instead of being ignored.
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
                // stoul stops at the first non-digit, so `used` turns away "1a", and it throws on
                // text without a number or one too large. "-1" wraps to a huge index, which the
                // size test below refuses.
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

bool ScriptRunner::Parse(std::string_view text, int line, std::optional<ScriptCommand>& command) {
    std::string error;
    if (text.size() > limits::kScriptLineBytes) {
        error = "longer than " + std::to_string(limits::kScriptLineBytes) + " bytes";
    } else {
        command = ParseScriptLine(text, line, error);
    }
    if (!error.empty()) {
        err_ << "script line " << line << ": " << error << "\n";
        return false;
    }
    return true;
}

int ScriptRunner::RunFile(const std::string& path) {
    std::string text;
    std::string error;
    if (!ReadRegularFile(path, limits::kScriptBytes, text, error)) {
        err_ << "script " << path << ": " << error << "\n";
        return 2;
    }
    std::vector<ScriptCommand> commands;
    std::string_view rest = text;
    for (int line = 1; !rest.empty(); ++line) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        std::optional<ScriptCommand> command;
        if (!Parse(rest.substr(0, end), line, command)) {
            return 2;
        }
        if (command) {
            commands.push_back(std::move(*command));
        }
        rest.remove_prefix(std::min(end + 1, rest.size()));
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
    for (int line = 1; ReadLine(in, text); ++line) {
        std::optional<ScriptCommand> command;
        if (!Parse(text, line, command)) {
            return 2;
        }
        if (command && !Execute(*command, error)) {
            err_ << "script line " << line << ": " << error << "\n";
            return 1;
        }
    }
    return 0;
}

bool ScriptRunner::ReadLine(std::istream& in, std::string& text) {
    text.clear();
    // Stop keeping bytes one past the limit, so an endless line (a stream of zeros) is
    // refused instead of filling memory; the rest of it is skipped.
    for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get()) {
        if (c == '\n') {
            return true;
        }
        if (text.size() <= limits::kScriptLineBytes) {
            text.push_back(static_cast<char>(c));
        } else {
            return true;
        }
    }
    return !text.empty();
}

// Gives the input the move, the press and the release together and then runs one frame, so a tap
// takes a single frame of the script.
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

bool ScriptRunner::Execute(const ScriptCommand& command, std::string& error) {
    return std::visit([&](const auto& args) { return Run(args, error); }, command.args);
}

bool ScriptRunner::Run(const script::Frames& c, std::string& /*error*/) {
    for (long i = 0; i < c.count; ++i) {
        session_.Frame();
    }
    return true;
}

bool ScriptRunner::Run(const script::Seconds& c, std::string& /*error*/) {
    const Time& time = session_.GetEngine().GetTime();
    const double target = static_cast<double>(time.UnscaledTime()) + c.seconds;
    // Slack for float drift so that "seconds 1" at 1/60 s is sixty frames.
    while (static_cast<double>(time.UnscaledTime()) < target - 1e-4) {
        session_.Frame();
    }
    return true;
}

bool ScriptRunner::Run(const script::Until& c, std::string& error) {
    if (AdvanceUntil([&] { return CurrentGameState(session_) == c.state; }, c.limit)) {
        return true;
    }
    const std::optional<int> now = CurrentGameState(session_);
    error = "until " + c.stateName + ": not reached after " +
            std::to_string(static_cast<int>(c.limit)) + " s (state is " +
            (now ? StateName(*now) : "none") + ")";
    return false;
}

bool ScriptRunner::Run(const script::UntilPressable& c, std::string& error) {
    if (AdvanceUntil([&] { return Ui().FindActivePressable(c.name) != nullptr; }, c.limit)) {
        return true;
    }
    error = "until-pressable " + c.name + ": not pressable after " +
            std::to_string(static_cast<int>(c.limit)) + " s";
    return false;
}

bool ScriptRunner::Run(const script::Set& c, std::string& /*error*/) {
    SettingsStore& store = session_.GetEngine().Settings();
    if (const int* i = std::get_if<int>(&c.value)) {
        store.SetInt(c.key, *i);
    } else if (const float* f = std::get_if<float>(&c.value)) {
        store.SetFloat(c.key, *f);
    } else {
        store.SetString(c.key, std::get<std::string>(c.value));
    }
    return true;
}

bool ScriptRunner::Run(const script::Delete& c, std::string& /*error*/) {
    session_.GetEngine().Settings().DeleteKey(c.key);
    return true;
}

bool ScriptRunner::Run(const script::TapWorld& c, std::string& error) {
    const std::optional<glm::vec2> screen = ArenaPointOnScreen(c.x, c.z, error);
    if (!screen) {
        error = "tap-world: " + error;
        return false;
    }
    Tap(screen->x, screen->y);
    return true;
}

bool ScriptRunner::Run(const script::TapScreen& c, std::string& /*error*/) {
    Tap(c.x, c.y);
    return true;
}

bool ScriptRunner::Run(const script::Press& c, std::string& error) {
    UiSelectable* widget = Ui().FindActivePressable(c.name);
    if (widget == nullptr) {
        error = "press " + c.name + ": no active button or toggle of that name";
        return false;
    }
    widget->Press();
    session_.Frame();
    return true;
}

bool ScriptRunner::Run(const script::Dump& /*c*/, std::string& /*error*/) {
    out_ << DumpJsonLine(BuildStateDump(session_)) << std::endl;
    return true;
}

bool ScriptRunner::Run(const script::Screen& c, std::string& error) {
    if (screenshot_) {
        error = "screen: a window keeps its size; give it with --window";
        return false;
    }
    Input& input = session_.GetEngine().GetInput();
    input.SetScreenSize({c.width, c.height});
    input.SetSafeInsets({c.insets[0], c.insets[1], c.insets[2], c.insets[3]});
    return true;
}

bool ScriptRunner::Run(const script::Focus& c, std::string& /*error*/) {
    session_.GetEngine().NotifyFocus(c.on);
    session_.Frame();
    return true;
}

bool ScriptRunner::Run(const script::CheckLayout& c, std::string& error) {
    // What a player reads at arm's length: the smallest text worth drawing on a phone.
    constexpr float kMinTextCssPixels = 12.0f;
    const glm::ivec2 size = session_.GetEngine().GetInput().ScreenSize();
    std::vector<UiLayoutFault> faults = FindLayoutFaults();
    for (UiLayoutFault& fault : FindTextFaults(kMinTextCssPixels * c.pixelRatio)) {
        faults.push_back(std::move(fault));
    }
    for (const UiLayoutFault& fault : faults) {
        error += (error.empty() ? "check-layout at " + std::to_string(size.x) + "x" +
                                      std::to_string(size.y) + ": "
                                : "; ") +
                 fault.widget + " " + fault.problem;
    }
    return error.empty();
}

bool ScriptRunner::Run(const script::Screenshot& c, std::string& error) {
    if (!screenshot_) {
        error = "screenshot: headless runs draw nothing; run the script in the window";
        return false;
    }
    if (!screenshot_(c.file)) {
        error = "screenshot: cannot write " + c.file;
        return false;
    }
    return true;
}

bool ScriptRunner::Run(const script::Expect& c, std::string& error) {
    using script::Comparison;
    const nlohmann::json dump = BuildStateDump(session_);
    const nlohmann::json* value = Lookup(dump, c.path);
    if (value == nullptr && c.comparison == Comparison::Equal && c.expected.is_null()) {
        return true;  // a field that is not there reads as null
    }
    if (value == nullptr) {
        error = "expect " + c.path + ": no such field in the dump";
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
        error = "expect " + c.path + " " + op + " " + Excerpt(DumpJsonLine(c.expected)) +
                ", but it is " + Excerpt(DumpJsonLine(*value));
    }
    return ok;
}

}  // namespace cf

#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "app/ScriptCommand.h"

namespace cf {

class GameSession;

/// Runs scenario scripts against a booted session. Exit codes: 0 done, 1 a command failed,
/// 2 a malformed script; both failures print "script line N: what failed".
class ScriptRunner {
public:
    ScriptRunner(GameSession& session, std::ostream& out, std::ostream& err);

    /// Checks the whole file first; runs nothing when any line is malformed.
    int RunFile(const std::string& path);
    /// Runs each line as it arrives, flushing every dump.
    int RunStream(std::istream& in);
    /// In the window: writes a PNG of what is on screen now; false when it cannot.
    void SetScreenshotWriter(std::function<bool(const std::string& path)> writer) {
        screenshot_ = std::move(writer);
    }

private:
    /// Parses one line of at most the allowed length; false after printing why it is wrong.
    bool Parse(std::string_view text, int line, std::optional<ScriptCommand>& command);
    /// The next line of a stream without its newline, cut one byte past the allowed length;
    /// false at the end.
    static bool ReadLine(std::istream& in, std::string& text);
    /// Runs one command; false with `error` set when it failed.
    bool Execute(const ScriptCommand& command, std::string& error);
    bool Run(const script::Frames& c, std::string& error);
    bool Run(const script::Seconds& c, std::string& error);
    bool Run(const script::Until& c, std::string& error);
    bool Run(const script::UntilPressable& c, std::string& error);
    bool Run(const script::Set& c, std::string& error);
    bool Run(const script::Delete& c, std::string& error);
    bool Run(const script::TapWorld& c, std::string& error);
    bool Run(const script::TapScreen& c, std::string& error);
    bool Run(const script::Press& c, std::string& error);
    bool Run(const script::Dump& c, std::string& error);
    bool Run(const script::Expect& c, std::string& error);
    bool Run(const script::Screen& c, std::string& error);
    bool Run(const script::Focus& c, std::string& error);
    bool Run(const script::Patterns& c, std::string& error);
    bool Run(const script::CheckLayout& c, std::string& error);
    bool Run(const script::Screenshot& c, std::string& error);
    /// Advances frames until `reached` holds; false once `seconds` of unscaled time passed.
    bool AdvanceUntil(const std::function<bool()>& reached, float seconds);
    void Tap(float x, float y);

    GameSession& session_;
    std::ostream& out_;
    std::ostream& err_;
    std::function<bool(const std::string&)> screenshot_;
};

}  // namespace cf

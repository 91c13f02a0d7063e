#pragma once

#include <functional>
#include <iosfwd>
#include <string>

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
    /// Runs one command; false with `error` set when it failed.
    bool Execute(const ScriptCommand& command, std::string& error);
    bool Expect(const ScriptCommand& command, std::string& error);
    /// Advances frames until `reached` holds; false once `seconds` of unscaled time passed.
    bool AdvanceUntil(const std::function<bool()>& reached, float seconds);
    void Tap(float x, float y);

    GameSession& session_;
    std::ostream& out_;
    std::ostream& err_;
    std::function<bool(const std::string&)> screenshot_;
};

}  // namespace cf

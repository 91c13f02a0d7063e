#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cf {

enum class LogLevel { Info, Error };

/// One logged line as a capture sees it.
struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

/// Information line: to standard error and to the log file when one is open.
void LogInfo(std::string_view text);
/// Error line: always to standard error, and to the log file when one is open.
void LogError(std::string_view text);

/// Where log lines go besides any capture. The file is opened for appending.
namespace Log {
/// Opens (appends to) the log file; returns false when it cannot be opened.
bool OpenFile(const std::string& path);
void CloseFile();
}  // namespace Log

/// Records every line logged while it lives; captures nest, the innermost sees the lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    /// Whether any captured line of the given level contains the text.
    bool Contains(std::string_view text, LogLevel level = LogLevel::Error) const;
    /// Number of captured lines of the given level that contain the text.
    int Count(std::string_view text, LogLevel level = LogLevel::Error) const;
    void Clear() { lines_.clear(); }

private:
    friend void Emit(LogLevel level, std::string_view text);
    std::vector<LogLine> lines_;
    LogCapture* outer_ = nullptr;
};

}  // namespace cf

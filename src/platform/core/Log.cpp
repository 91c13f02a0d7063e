/*
 * Sends a line either to the innermost live capture or to standard error and the open log file.
 * Captures form a stack through `g_capture`, each remembering the one it replaced, so they must be
 * destroyed in reverse order of creation.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace cf {
namespace {
LogCapture* g_capture = nullptr;
std::FILE* g_file = nullptr;
}  // namespace

void Emit(LogLevel level, std::string_view text) {
    if (g_capture != nullptr) {
        // A captured line stops here, so not even an outer capture sees it.
        g_capture->lines_.push_back({level, std::string(text)});
        return;
    }
    const char* tag = level == LogLevel::Error ? "error" : "info";
    // The precision bounds the read, since a string_view need not end in a null.
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
    if (g_file != nullptr) {
        std::fprintf(g_file, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
        std::fflush(g_file);
    }
}

void LogInfo(std::string_view text) {
    Emit(LogLevel::Info, text);
}
void LogError(std::string_view text) {
    Emit(LogLevel::Error, text);
}

namespace Log {
bool OpenFile(const std::string& path) {
    // After a failed open no file is left, even if one was open before.
    CloseFile();
    g_file = std::fopen(path.c_str(), "a");
    return g_file != nullptr;
}

void CloseFile() {
    if (g_file != nullptr) {
        std::fclose(g_file);
        g_file = nullptr;
    }
}

}  // namespace Log

LogCapture::LogCapture() : outer_(g_capture) {
    g_capture = this;
}
LogCapture::~LogCapture() {
    g_capture = outer_;
}

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    return Count(text, level) > 0;
}

int LogCapture::Count(std::string_view text, LogLevel level) const {
    int n = 0;
    for (const LogLine& line : lines_) {
        if (line.level == level && line.text.find(text) != std::string::npos) {
            ++n;
        }
    }
    return n;
}

}  // namespace cf

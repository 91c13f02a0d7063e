/*
 * Opens the event log once for appending, then writes and flushes one line per event, with a
 * shared flag that limits error messages.
 */
#include "platform/store/JsonlAnalyticsBackend.h"

#include <filesystem>

#include "platform/core/Log.h"

namespace cf {

JsonlAnalyticsBackend::JsonlAnalyticsBackend(const std::string& directory)
    : path_((std::filesystem::path(directory) / "analytics.jsonl").string()),
      file_(path_, std::ios::app) {
    if (!file_) {
        LogError("analytics: cannot open \"" + path_ + "\" for appending; events are not saved");
        // Keeps Write from logging a second error for the same failure.
        reportedFailure_ = true;
    }
}

void JsonlAnalyticsBackend::Write(std::string_view line) {
    file_ << line << '\n';
    file_.flush();
    if (file_.good()) {
        reportedFailure_ = false;
        return;
    }
    if (!reportedFailure_) {
        LogError("analytics: cannot write to \"" + path_ + "\"; events are lost");
        reportedFailure_ = true;
    }
}

}  // namespace cf

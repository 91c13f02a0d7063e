#pragma once

#include <fstream>
#include <string>

#include "platform/store/AnalyticsBackend.h"

namespace cf {

/// Appends each event as a line to "analytics.jsonl" in a directory, flushed at once so a
/// crash loses no event already sent.
class JsonlAnalyticsBackend : public AnalyticsBackend {
public:
    /// Opens (appends to) the file in `directory`; logs an error naming it when it cannot.
    explicit JsonlAnalyticsBackend(const std::string& directory);

    void Write(std::string_view line) override;

    /// Whether the file is open and the last write succeeded.
    bool Good() const { return file_.good(); }

private:
    std::string path_;
    std::ofstream file_;
    // One error line for a run of failed writes, not one per event.
    bool reportedFailure_ = false;
};

}  // namespace cf

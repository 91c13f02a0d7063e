#pragma once

#include <string>
#include <vector>

#include "platform/core/BoundedHistory.h"
#include "platform/store/AnalyticsBackend.h"

namespace cf {

/// Keeps the recent event lines in memory: the backend of tests and of the headless runner.
class RecordingAnalyticsBackend : public AnalyticsBackend {
public:
    void Write(std::string_view line) override { lines_.Push(std::string(line)); }

    /// The lines written recently, oldest first.
    std::vector<std::string> Lines() const { return lines_.Recent(); }

private:
    BoundedHistory<std::string> lines_;
};

}  // namespace cf

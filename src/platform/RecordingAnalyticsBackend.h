#pragma once

#include <string>
#include <vector>

#include "platform/AnalyticsBackend.h"

namespace cf {

/// Keeps every event line in memory: the backend of tests and of the headless runner.
class RecordingAnalyticsBackend : public AnalyticsBackend {
public:
    void Write(std::string_view line) override { lines_.emplace_back(line); }

    /// Every line written, oldest first.
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

}  // namespace cf

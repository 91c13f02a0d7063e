#pragma once

#include <string_view>

namespace cf {

/// Where analytics events go, each as one line of JSON without its line end.
class AnalyticsBackend {
public:
    virtual ~AnalyticsBackend() = default;
    /// Delivers one event; fire and forget, a failure is the backend's to log.
    virtual void Write(std::string_view line) = 0;
};

}  // namespace cf

/*
 * Turns each analytics call into a JSON object, dumps it to one line and passes that line to Send,
 * the single way out. Send gives it to the backend, if there is one, and then stores it in the
 * bounded history that Sent() reads. Enum values become fixed words through the Name overloads,
 * and floats go through Widen so that they print in short form.
 */
#include "platform/store/AnalyticsService.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

namespace cf {
namespace {

const char* Name(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    // Reached only by a value outside the enum; the event is still sent, with an empty status.
    return "";
}

const char* Name(ResourceFlow flow) {
    return flow == ResourceFlow::Source ? "source" : "sink";
}

const char* Name(AdAction action) {
    switch (action) {
        case AdAction::Show:
            return "show";
        case AdAction::Clicked:
            return "clicked";
        case AdAction::RewardReceived:
            return "rewardReceived";
    }
    return "";
}

const char* Name(AdType type) {
    switch (type) {
        case AdType::Banner:
            return "banner";
        case AdType::Interstitial:
            return "interstitial";
        case AdType::RewardedVideo:
            return "rewardedVideo";
    }
    return "";
}

// The double nearest the float's shortest decimal form, so 0.1f is written 0.1 and not
// 0.10000000149011612.
double Widen(float value) {
    // JSON has no NaN or infinity, and the library writes them as null. NaN would also never equal
    // itself in the search below.
    if (!std::isfinite(value)) {
        return static_cast<double>(value);
    }
    char text[32];
    // Tries one more digit each time until the text reads back as the same float: 0.25f fails as a
    // single digit and stops at "0.25". Nine digits, the limit here, are enough for every finite
    // float.
    for (int digits = 1; digits <= std::numeric_limits<float>::max_digits10; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) {
            return std::strtod(text, nullptr);
        }
    }
    return static_cast<double>(value);
}

std::string Line(const nlohmann::json& event) {
    // Bytes that are not UTF-8 are replaced, since the default would throw out of an analytics
    // call.
    return event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

// A null backend is allowed; Send checks for it.
AnalyticsService::AnalyticsService(std::unique_ptr<AnalyticsBackend> backend)
    : backend_(std::move(backend)) {}

void AnalyticsService::DesignEvent(std::string_view eventName) {
    Send(Line({{"event", "design"}, {"name", eventName}}));
}

void AnalyticsService::DesignEvent(std::string_view eventName, float value) {
    // The library sorts object keys, so the order written here does not matter. A "jump" event
    // with 0.1f gives {"event":"design","name":"jump","value":0.1}.
    Send(Line({{"event", "design"}, {"name", eventName}, {"value", Widen(value)}}));
}

void AnalyticsService::ProgressionEvent(ProgressionStatus status,
                                        std::string_view progressionName) {
    Send(Line({{"event", "progression"}, {"status", Name(status)}, {"name", progressionName}}));
}

void AnalyticsService::ResourceEvent(ResourceFlow flow, std::string_view currency, float amount,
                                     std::string_view itemType, std::string_view itemId) {
    // The direction is carried by "flow" alone; the amount keeps whatever sign the caller gave it.
    Send(Line({{"event", "resource"},
               {"flow", Name(flow)},
               {"currency", currency},
               {"amount", Widen(amount)},
               {"itemType", itemType},
               {"itemId", itemId}}));
}

void AnalyticsService::AdEvent(AdAction action, AdType type, std::string_view network,
                               std::string_view placement) {
    Send(Line({{"event", "ad"},
               {"action", Name(action)},
               {"adType", Name(type)},
               {"network", network},
               {"placement", placement}}));
}

void AnalyticsService::Send(std::string line) {
    // The backend must get its view of the line before the move below empties the string.
    if (backend_ != nullptr) {
        backend_->Write(line);
    }
    sent_.Push(std::move(line));
}

}  // namespace cf

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/BoundedHistory.h"
#include "platform/store/AnalyticsBackend.h"

namespace cf {

/// How far a progression (a level) got.
enum class ProgressionStatus { Start, Complete, Fail };
/// Whether currency came in (source) or went out (sink).
enum class ResourceFlow { Source, Sink };
/// What happened to an advertisement.
enum class AdAction { Show, Clicked, RewardReceived };
/// Which kind of advertisement.
enum class AdType { Banner, Interstitial, RewardedVideo };

/// The analytics service: turns each event into one JSON line for its backend and keeps the
/// lines sent recently. Every call is fire and forget.
class AnalyticsService {
public:
    /// Sends to `backend`; with none, events are only kept in Sent().
    explicit AnalyticsService(std::unique_ptr<AnalyticsBackend> backend);

    /// A design event with a name only.
    void DesignEvent(std::string_view eventName);
    /// A design event with a value.
    void DesignEvent(std::string_view eventName, float value);
    /// A progression event: a level started, completed or failed.
    void ProgressionEvent(ProgressionStatus status, std::string_view progressionName);
    /// A resource event: `amount` of `currency` came in or went out for an item.
    void ResourceEvent(ResourceFlow flow, std::string_view currency, float amount,
                       std::string_view itemType, std::string_view itemId);
    /// An advertisement event.
    void AdEvent(AdAction action, AdType type, std::string_view network,
                 std::string_view placement);

    /// The events sent recently as their JSON lines, oldest first.
    std::vector<std::string> Sent() const { return sent_.Recent(); }

private:
    void Send(std::string line);

    std::unique_ptr<AnalyticsBackend> backend_;
    BoundedHistory<std::string> sent_;
};

}  // namespace cf

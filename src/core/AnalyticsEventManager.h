#pragma once

#include <string>
#include <string_view>

#include "core/CurrencyType.h"

namespace cf {

/// The one place that decides the names, formats and categories of the game's analytics
/// events, so every caller reports levels, currency flows and advertisements the same way.
class AnalyticsEventManager {
public:
    AnalyticsEventManager() = delete;

    /// The longest item identifier the analytics service accepts.
    static constexpr std::size_t kItemIdLimit = 16;

    /// The level number as the service receives it: at least five digits, sign in front.
    static std::string LevelName(int level);

    static void StartLevel(int level);
    static void WinLevel(int level);
    static void FailLevel(int level);
    /// A positive value is a source, anything else a sink of its absolute value.
    static void ResourceEvent(CurrencyType type, float value, std::string_view itemID = "");
    static void DesignEvent(std::string_view designEventString, float score);
    static void DesignEvent(std::string_view designEventString);
    static void BannerADShownEvent();
    static void InterstitialADShownEvent(std::string_view placement);
    static void InterstitialADClickedEvent(std::string_view placement);
    static void RewardedADShownEvent(std::string_view placement);
    static void RewardedADCompletedEvent(std::string_view placement);
    static void RewardedADClickedEvent(std::string_view placement);
};

}  // namespace cf

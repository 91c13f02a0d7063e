#include "core/AnalyticsEventManager.h"

#include <cmath>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/store/AnalyticsService.h"

namespace cf {
namespace {

constexpr std::string_view kNetwork = "GENERAL";
constexpr std::string_view kBannerPlacement = "General";
constexpr std::string_view kItemType = "Default";
constexpr std::size_t kLevelDigits = 5;

// Looked up on every call, so no reference to the service is held from one event to the next.
AnalyticsService& Service() {
    return Engine::Current().Analytics();
}

}  // namespace

std::string AnalyticsEventManager::LevelName(int level) {
    // Widened so that the magnitude of the smallest int still fits.
    const long long value = level;
    std::string digits = std::to_string(std::llabs(value));
    // Zeros go in before the sign: 42 gives "00042", -7 gives "-00007", and 123456 keeps its six
    // digits.
    if (digits.size() < kLevelDigits) {
        digits.insert(0, kLevelDigits - digits.size(), '0');
    }
    return value < 0 ? "-" + digits : digits;
}

void AnalyticsEventManager::StartLevel(int level) {
    Service().ProgressionEvent(ProgressionStatus::Start, LevelName(level));
}

void AnalyticsEventManager::WinLevel(int level) {
    Service().ProgressionEvent(ProgressionStatus::Complete, LevelName(level));
}

void AnalyticsEventManager::FailLevel(int level) {
    Service().ProgressionEvent(ProgressionStatus::Fail, LevelName(level));
}

void AnalyticsEventManager::ResourceEvent(CurrencyType type, float value, std::string_view itemID) {
    std::string id(itemID);
    // With 20 characters, the 4 from index 15 on are erased, leaving the first 15 and the last.
    // Long identifiers that differ only in the erased part are reported as the same item.
    if (id.size() > kItemIdLimit) {
        LogInfo("Resource event itemID string is too long. Truncating, please consider changing: " +
                id);
        // The last character survives: identifiers often end in a distinguishing digit.
        id.erase(kItemIdLimit - 1, id.size() - kItemIdLimit);
    }
    std::string_view currency;
    switch (type) {
        case CurrencyType::Coin:
            currency = "Cash";
            break;
        case CurrencyType::Gem:
            currency = "Gems";
            break;
        // A value outside the two currencies sends no event, though the truncation message may
        // already have been logged.
        default:
            return;
    }
    // The direction carries the sign, so -25 is sent as a sink of 25. Zero is sent too, as a sink
    // of 0.
    const ResourceFlow flow = value > 0.0f ? ResourceFlow::Source : ResourceFlow::Sink;
    Service().ResourceEvent(flow, currency, std::fabs(value), kItemType, id);
}

void AnalyticsEventManager::DesignEvent(std::string_view designEventString, float score) {
    Service().DesignEvent(designEventString, score);
}

// Sends the event with no score at all, which is distinct from passing a score of 0.
void AnalyticsEventManager::DesignEvent(std::string_view designEventString) {
    Service().DesignEvent(designEventString);
}

void AnalyticsEventManager::BannerADShownEvent() {
    Service().AdEvent(AdAction::Show, AdType::Banner, kNetwork, kBannerPlacement);
}

void AnalyticsEventManager::InterstitialADShownEvent(std::string_view placement) {
    Service().AdEvent(AdAction::Show, AdType::Interstitial, kNetwork, placement);
}

void AnalyticsEventManager::InterstitialADClickedEvent(std::string_view placement) {
    Service().AdEvent(AdAction::Clicked, AdType::Interstitial, kNetwork, placement);
}

void AnalyticsEventManager::RewardedADShownEvent(std::string_view placement) {
    Service().AdEvent(AdAction::Show, AdType::RewardedVideo, kNetwork, placement);
}

void AnalyticsEventManager::RewardedADCompletedEvent(std::string_view placement) {
    Service().AdEvent(AdAction::RewardReceived, AdType::RewardedVideo, kNetwork, placement);
}

void AnalyticsEventManager::RewardedADClickedEvent(std::string_view placement) {
    Service().AdEvent(AdAction::Clicked, AdType::RewardedVideo, kNetwork, placement);
}

}  // namespace cf

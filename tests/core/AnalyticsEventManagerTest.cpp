#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/AnalyticsEventManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/store/AnalyticsService.h"

namespace cf {
namespace {

using Analytics = AnalyticsEventManager;

// The amount is passed as text because its format is part of the check: 20 must be sent as 20.0.
// It carries no sign, as the flow already tells the direction.
std::string Resource(const char* flow, const char* currency, const char* amount,
                     const std::string& id) {
    return std::string(R"({"amount":)") + amount + R"(,"currency":")" + currency +
           R"(","event":"resource","flow":")" + flow + R"(","itemId":")" + id +
           R"(","itemType":"Default"})";
}

TEST(AnalyticsEvents, LevelNamesArePaddedToFiveDigitsWithTheSignInFront) {
    // The padding counts digits and not the sign, so -3 becomes -00003, six characters long.
    // INT_MIN is included because its magnitude, 2147483648, does not fit in an int, so negating
    // it as an int would overflow.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "00000"},       {7, "00007"},   {42, "00042"},
        {123456, "123456"}, {-3, "-00003"}, {INT_MIN, "-2147483648"},
    };
    for (const auto& [level, name] : cases) {
        EXPECT_EQ(Analytics::LevelName(level), name) << level;
    }
}

TEST(AnalyticsEvents, LevelProgressionCarriesTheStatus) {
    Engine engine;
    Analytics::StartLevel(0);
    Analytics::WinLevel(42);
    Analytics::FailLevel(-3);
    EXPECT_EQ(
        engine.Analytics().Sent(),
        (std::vector<std::string>{R"({"event":"progression","name":"00000","status":"start"})",
                                  R"({"event":"progression","name":"00042","status":"complete"})",
                                  R"({"event":"progression","name":"-00003","status":"fail"})"}));
}

TEST(AnalyticsEvents, ResourceFlowCurrencyAndIdentifier) {
    struct Case {
        CurrencyType type;
        float value;
        std::string id;
        std::string sent;
        bool logged;
    };
    // A value above zero is a source, while zero and negative values are sinks: -20 is sent as a
    // sink of 20.0. An identifier of 16 characters passes unchanged. The one of 20 is brought down
    // to 16 by keeping its first fifteen characters and its last, so it ends in "not".
    const std::vector<Case> cases = {
        {CurrencyType::Gem, -20.0f, "revive", Resource("sink", "Gems", "20.0", "revive"), false},
        {CurrencyType::Coin, 0.0f, "x", Resource("sink", "Cash", "0.0", "x"), false},
        {CurrencyType::Coin, 12.5f, "", Resource("source", "Cash", "12.5", ""), false},
        {CurrencyType::Coin, 1.0f, "abcdefghijklmnop",
         Resource("source", "Cash", "1.0", "abcdefghijklmnop"), false},
        {CurrencyType::Gem, 3.0f, "abcdefghijklmnopqrst",
         Resource("source", "Gems", "3.0", "abcdefghijklmnot"), true},
    };
    for (const Case& c : cases) {
        // A new engine for each case, so the list of sent events holds just the one from this
        // case.
        Engine engine;
        LogCapture capture;
        Analytics::ResourceEvent(c.type, c.value, c.id);
        EXPECT_EQ(engine.Analytics().Sent(), (std::vector<std::string>{c.sent})) << c.id;
        // The message quotes the identifier in full, as it was before shortening.
        EXPECT_EQ(capture.Contains("Resource event itemID string is too long. Truncating, please "
                                   "consider changing: " +
                                       c.id,
                                   LogLevel::Info),
                  c.logged)
            << c.id;
    }
}

TEST(AnalyticsEvents, AnUnknownCurrencySendsNothingButStillReportsALongIdentifier) {
    Engine engine;
    LogCapture capture;
    // The identifier has 17 characters, one over the limit. The length is reported although the
    // currency matches no known one and no event goes out.
    Analytics::ResourceEvent(static_cast<CurrencyType>(7), 5.0f, "abcdefghijklmnopq");
    EXPECT_TRUE(engine.Analytics().Sent().empty());
    EXPECT_TRUE(capture.Contains("Truncating", LogLevel::Info));
}

TEST(AnalyticsEvents, AdvertisementsAndDesignEvents) {
    Engine engine;
    Analytics::BannerADShownEvent();
    Analytics::InterstitialADShownEvent("End");
    Analytics::InterstitialADClickedEvent("End");
    Analytics::RewardedADShownEvent("Revive");
    Analytics::RewardedADCompletedEvent("Revive");
    Analytics::RewardedADClickedEvent("Revive");
    Analytics::DesignEvent("Tutorial:Done");
    Analytics::DesignEvent("Score", 0.5f);
    // The network is the same for all these events. The banner call takes no placement, yet its
    // event carries "General".
    auto Ad = [](const char* action, const char* type, const char* placement) {
        return std::string(R"({"action":")") + action + R"(","adType":")" + type +
               R"(","event":"ad","network":"GENERAL","placement":")" + placement + R"("})";
    };
    // A design event without a value leaves the key out instead of sending a zero.
    EXPECT_EQ(engine.Analytics().Sent(),
              (std::vector<std::string>{
                  Ad("show", "banner", "General"), Ad("show", "interstitial", "End"),
                  Ad("clicked", "interstitial", "End"), Ad("show", "rewardedVideo", "Revive"),
                  Ad("rewardReceived", "rewardedVideo", "Revive"),
                  Ad("clicked", "rewardedVideo", "Revive"),
                  R"({"event":"design","name":"Tutorial:Done"})",
                  R"({"event":"design","name":"Score","value":0.5})"}));
}

}  // namespace
}  // namespace cf

/*
 * Compares the JSON text that the analytics service makes with exact expected lines, in its own
 * record, in a recording backend and in a file on disk. One helper sends a fixed series of events,
 * and the expected list has the same order, so the two must change together.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempDir.h"
#include "platform/core/Log.h"
#include "platform/store/AnalyticsService.h"
#include "platform/store/JsonlAnalyticsBackend.h"
#include "platform/store/RecordingAnalyticsBackend.h"

namespace cf {
namespace {

// A file that cannot be opened gives an empty list, the same result as an empty file.
std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Sends one of each kind of event, the way the game's event reporting calls the service.
void SendOneOfEach(AnalyticsService& analytics) {
    analytics.ProgressionEvent(ProgressionStatus::Start, "00000");
    analytics.ProgressionEvent(ProgressionStatus::Complete, "00042");
    analytics.ProgressionEvent(ProgressionStatus::Fail, "-00003");
    analytics.DesignEvent("Tutorial:Done");
    analytics.DesignEvent("Score", 0.1f);
    analytics.ResourceEvent(ResourceFlow::Sink, "Gems", 20.0f, "Default", "revive");
    analytics.ResourceEvent(ResourceFlow::Source, "Cash", 12.5f, "Default", "");
    analytics.AdEvent(AdAction::Show, AdType::Banner, "GENERAL", "General");
    analytics.AdEvent(AdAction::Clicked, AdType::Interstitial, "GENERAL", "LevelEnd");
    analytics.AdEvent(AdAction::RewardReceived, AdType::RewardedVideo, "GENERAL", "Revive");
}

// Keys stand in alphabetical order. The float 0.1f is written as 0.1 without the digits of a
// widened double, and 20 keeps its decimal point. A design event sent without a value has no value
// key, while an empty item id is still written.
const std::vector<std::string> kOneOfEach = {
    R"({"event":"progression","name":"00000","status":"start"})",
    R"({"event":"progression","name":"00042","status":"complete"})",
    R"({"event":"progression","name":"-00003","status":"fail"})",
    R"({"event":"design","name":"Tutorial:Done"})",
    R"({"event":"design","name":"Score","value":0.1})",
    R"({"amount":20.0,"currency":"Gems","event":"resource","flow":"sink","itemId":"revive","itemType":"Default"})",
    R"({"amount":12.5,"currency":"Cash","event":"resource","flow":"source","itemId":"","itemType":"Default"})",
    R"({"action":"show","adType":"banner","event":"ad","network":"GENERAL","placement":"General"})",
    R"({"action":"clicked","adType":"interstitial","event":"ad","network":"GENERAL","placement":"LevelEnd"})",
    R"({"action":"rewardReceived","adType":"rewardedVideo","event":"ad","network":"GENERAL","placement":"Revive"})",
};

TEST(AnalyticsService, EachEventIsOneJsonLineKeptAndPassedToTheBackend) {
    auto recording = std::make_unique<RecordingAnalyticsBackend>();
    // Taken before the move, since the pointer is empty afterwards. The service then owns the
    // backend, so the reference is good only while the service lives.
    const RecordingAnalyticsBackend& backend = *recording;
    AnalyticsService analytics(std::move(recording));
    SendOneOfEach(analytics);
    EXPECT_EQ(analytics.Sent(), kOneOfEach);
    EXPECT_EQ(backend.Lines(), kOneOfEach);
}

TEST(AnalyticsService, TextIsEscapedSoEveryEventStaysOneLine) {
    AnalyticsService analytics(std::make_unique<RecordingAnalyticsBackend>());
    analytics.DesignEvent("quote\" and\nnewline");
    ASSERT_EQ(analytics.Sent().size(), 1u);
    // In the raw string, the backslash and the n are two characters, so the line break in the name
    // never reaches the output as a real one.
    EXPECT_EQ(analytics.Sent()[0], R"({"event":"design","name":"quote\" and\nnewline"})");
}

TEST(AnalyticsService, JsonlBackendAppendsFlushedLinesAcrossRuns) {
    test::TempDir dir;
    const std::string path = dir.File("analytics.jsonl");
    {
        // The inner block ends the first service before the second opens the same file, as two
        // runs of the game would.
        AnalyticsService first(std::make_unique<JsonlAnalyticsBackend>(dir.Path().string()));
        first.ProgressionEvent(ProgressionStatus::Start, "00000");
        // Flushed per line: readable while the service still runs.
        EXPECT_EQ(ReadLines(path), first.Sent());
    }
    AnalyticsService second(std::make_unique<JsonlAnalyticsBackend>(dir.Path().string()));
    SendOneOfEach(second);
    // One line from the first run comes before the ten of the second, so truncating the file on
    // opening would fail here.
    std::vector<std::string> expected = {kOneOfEach[0]};
    expected.insert(expected.end(), kOneOfEach.begin(), kOneOfEach.end());
    EXPECT_EQ(ReadLines(path), expected);
}

TEST(AnalyticsService, UnopenableLogFileIsReportedOnceAndEventsAreStillKept) {
    test::TempDir dir;
    // The directory is never created, so the backend has nowhere to open its file, and the last
    // check shows that it does not make the directory itself.
    const std::string missing = dir.File("missing");
    LogCapture log;
    auto jsonl = std::make_unique<JsonlAnalyticsBackend>(missing);
    EXPECT_FALSE(jsonl->Good());
    AnalyticsService analytics(std::move(jsonl));
    analytics.DesignEvent("a");
    analytics.DesignEvent("b");
    // Construction and two events give one report between them.
    EXPECT_EQ(log.Count("analytics.jsonl"), 1);
    EXPECT_EQ(analytics.Sent().size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
}  // namespace cf

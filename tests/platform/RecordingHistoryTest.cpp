#include <gtest/gtest.h>

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/audio/RecordingHapticsBackend.h"
#include "platform/store/AnalyticsService.h"
#include "platform/store/RecordingAnalyticsBackend.h"

namespace cf {
namespace {

// A long headless run plays thousands of levels in one process: what the recorders keep must
// stay the same size however long it runs, and keep the newest entries.
TEST(RecordingHistoryTest, RecordersKeepOnlyTheRecentEntries) {
    constexpr int kPlayed = 5000;
    constexpr std::size_t kKept = BoundedHistory<int>::kDefaultCapacity;

    RecordingAudioBackend audio;
    for (int i = 0; i < kPlayed; ++i) {
        AudioClip clip;
        clip.name = "clip" + std::to_string(i);
        audio.StartVoice(static_cast<VoiceId>(i), clip, {});
        audio.StopVoice(static_cast<VoiceId>(i));
    }
    ASSERT_EQ(audio.StartedVoices().size(), kKept);
    EXPECT_EQ(audio.StartedClips().back(), "clip4999");
    EXPECT_TRUE(audio.Live().empty());

    RecordingHapticsBackend haptics;
    for (int i = 0; i < kPlayed; ++i) {
        haptics.Play(i + 1 == kPlayed ? HapticPreset::Failure : HapticPreset::Selection);
    }
    ASSERT_EQ(haptics.Played().size(), kKept);
    EXPECT_EQ(haptics.Played().back(), HapticPreset::Failure);

    auto backend = std::make_unique<RecordingAnalyticsBackend>();
    RecordingAnalyticsBackend& lines = *backend;
    AnalyticsService analytics(std::move(backend));
    for (int i = 0; i < kPlayed; ++i) {
        // A char, not a one-letter string: GCC 12 warns falsely (-Wrestrict) on the string.
        analytics.DesignEvent('e' + std::to_string(i));
    }
    ASSERT_EQ(analytics.Sent().size(), kKept);
    EXPECT_EQ(lines.Lines().size(), kKept);
    EXPECT_NE(analytics.Sent().back().find("e4999"), std::string::npos);
}

}  // namespace
}  // namespace cf

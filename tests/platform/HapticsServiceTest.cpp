#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/HapticsService.h"
#include "platform/audio/NoDeviceHapticsBackend.h"
#include "platform/audio/RecordingHapticsBackend.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

namespace cf {
namespace {

TEST(HapticsService, EveryRequestPlaysInOrder) {
    Engine engine;
    Haptics().Play(HapticPreset::Selection);
    Haptics().Play(HapticPreset::MediumImpact);
    Haptics().Play(HapticPreset::MediumImpact);
    // The cast to a reference throws if the engine starts with another backend, which fails the
    // test.
    const auto& played = dynamic_cast<RecordingHapticsBackend&>(Haptics().Backend()).Played();
    EXPECT_EQ(played,
              (std::vector<HapticPreset>{HapticPreset::Selection, HapticPreset::MediumImpact,
                                         HapticPreset::MediumImpact}));
    EXPECT_EQ(HapticPresetName(HapticPreset::RigidImpact), "RigidImpact");
}

TEST(HapticsService, WithoutADeviceItSaysSoOnce) {
    Engine engine;
    LogCapture capture;
    Haptics().SetBackend(nullptr);
    // A null backend is replaced by one that stands for no device, so Backend() can still be
    // dereferenced.
    EXPECT_NE(dynamic_cast<NoDeviceHapticsBackend*>(&Haptics().Backend()), nullptr);
    Haptics().Play(HapticPreset::Selection);
    Haptics().Play(HapticPreset::Success);
    EXPECT_EQ(capture.Count("No haptic device", LogLevel::Info), 1);
}

}  // namespace
}  // namespace cf

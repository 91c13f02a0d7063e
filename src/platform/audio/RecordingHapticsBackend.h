#pragma once

#include <vector>

#include "platform/audio/HapticsBackend.h"
#include "platform/core/BoundedHistory.h"

namespace cf {

/// Remembers the presets played recently: the backend of tests and of the headless runner.
class RecordingHapticsBackend : public HapticsBackend {
public:
    void Play(HapticPreset preset) override { played_.Push(preset); }

    /// The presets played recently, oldest first.
    std::vector<HapticPreset> Played() const { return played_.Recent(); }

private:
    BoundedHistory<HapticPreset> played_;
};

}  // namespace cf

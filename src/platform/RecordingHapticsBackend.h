#pragma once

#include <vector>

#include "platform/HapticsBackend.h"

namespace cf {

/// Remembers every preset played: the backend of tests and of the headless runner.
class RecordingHapticsBackend : public HapticsBackend {
public:
    void Play(HapticPreset preset) override { played_.push_back(preset); }

    /// Every preset played so far, oldest first.
    const std::vector<HapticPreset>& Played() const { return played_; }

private:
    std::vector<HapticPreset> played_;
};

}  // namespace cf

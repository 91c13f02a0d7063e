#pragma once

#include "platform/audio/HapticsBackend.h"

namespace cf {

/// Haptics through the browser's Vibration API: each preset is a short pattern of
/// milliseconds. A browser without it (or one that refuses) plays nothing; that is logged once.
class VibrationHapticsBackend : public HapticsBackend {
public:
    void Play(HapticPreset preset) override;

private:
    bool reported_ = false;
};

}  // namespace cf

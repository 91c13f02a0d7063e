#pragma once

#include "platform/audio/HapticPreset.h"

namespace cf {

/// The vibration device as the haptics service drives it.
class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    /// Plays the preset now, over anything still playing; fire and forget.
    virtual void Play(HapticPreset preset) = 0;
};

}  // namespace cf

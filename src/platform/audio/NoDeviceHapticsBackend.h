#pragma once

#include "platform/audio/HapticsBackend.h"

namespace cf {

/// For a machine without a vibration device: plays nothing, and says so once.
class NoDeviceHapticsBackend : public HapticsBackend {
public:
    void Play(HapticPreset preset) override;

private:
    bool reported_ = false;
};

}  // namespace cf

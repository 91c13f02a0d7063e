#pragma once

#include <memory>

#include "platform/audio/HapticPreset.h"
#include "platform/audio/HapticsBackend.h"
#include "platform/engine/Engine.h"

namespace cf {

/// Plays haptic presets on the device. Every call plays: no queue, no rate limit; whether
/// haptics are wanted at all is the caller's rule.
class HapticsService {
public:
    /// Starts with a `RecordingHapticsBackend` until the app gives it a device.
    HapticsService();

    void Play(HapticPreset preset) { backend_->Play(preset); }

    /// nullptr stands for a machine without a device.
    void SetBackend(std::unique_ptr<HapticsBackend> backend);
    HapticsBackend& Backend() { return *backend_; }

private:
    std::unique_ptr<HapticsBackend> backend_;
};

/// The current engine's haptics service, made on first use.
inline HapticsService& Haptics() {
    return Engine::Current().GetService<HapticsService>();
}

}  // namespace cf

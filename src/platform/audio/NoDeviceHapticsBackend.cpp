/*
 * Drops every preset; the first call on each backend object logs that no device is there, and
 * later ones stay silent.
 */
#include "platform/audio/NoDeviceHapticsBackend.h"

#include <string>

#include "platform/core/Log.h"

namespace cf {

void NoDeviceHapticsBackend::Play(HapticPreset preset) {
    if (!reported_) {
        reported_ = true;
        LogInfo("No haptic device; haptic presets (first: " +
                std::string(HapticPresetName(preset)) + ") are not felt");
    }
}

}  // namespace cf

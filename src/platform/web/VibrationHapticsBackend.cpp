#include "platform/web/VibrationHapticsBackend.h"

#include <emscripten/emscripten.h>

#include <array>
#include <span>

#include "platform/core/Log.h"

// Vibrates for on, off, on, ... milliseconds; 0 when the browser has no Vibration API. Before
// the player's first touch the browser refuses (and complains), so nothing is asked.
EM_JS(int, cf_vibrate, (const int* pattern, int count), {
    if (!navigator.vibrate) {
        return 0;
    }
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive) {
        return 1;
    }
    const steps = Array.from(HEAP32.subarray(pattern >> 2, (pattern >> 2) + count));
    navigator.vibrate(steps);
    return 1;
});

namespace cf {
namespace {

// A tick for a selection, longer buzzes for heavier impacts, and rhythms for outcomes.
std::span<const int> PatternOf(HapticPreset preset) {
    // Static, because the returned span points at these arrays after the function has ended.
    static constexpr std::array kSelection{8};
    static constexpr std::array kLight{12};
    static constexpr std::array kMedium{20};
    static constexpr std::array kHeavy{35};
    static constexpr std::array kRigid{15};
    static constexpr std::array kSoft{25};
    // Buzzes 15 ms, rests 60, buzzes 25: 100 ms in all.
    static constexpr std::array kSuccess{15, 60, 25};
    static constexpr std::array kWarning{25, 80, 25};
    static constexpr std::array kFailure{35, 60, 35, 60, 35};
    switch (preset) {
        case HapticPreset::Selection:
            return kSelection;
        case HapticPreset::LightImpact:
            return kLight;
        case HapticPreset::MediumImpact:
            return kMedium;
        case HapticPreset::HeavyImpact:
            return kHeavy;
        case HapticPreset::RigidImpact:
            return kRigid;
        case HapticPreset::SoftImpact:
            return kSoft;
        case HapticPreset::Success:
            return kSuccess;
        case HapticPreset::Warning:
            return kWarning;
        case HapticPreset::Failure:
            return kFailure;
    }
    // Reached only by a value outside the cases above.
    return kSelection;
}

}  // namespace

void VibrationHapticsBackend::Play(HapticPreset preset) {
    const std::span<const int> pattern = PatternOf(preset);
    // The page call stands first so it runs on every play, whether or not the log line has been
    // written.
    if (cf_vibrate(pattern.data(), static_cast<int>(pattern.size())) == 0 && !reported_) {
        reported_ = true;
        LogInfo("haptics: this browser has no Vibration API; haptics are off");
    }
}

}  // namespace cf

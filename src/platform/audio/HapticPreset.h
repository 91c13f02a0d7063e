#pragma once

#include <string_view>

namespace cf {

/// The short vibrations the haptics service offers.
enum class HapticPreset {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
};

/// The preset's name as written in logs and the state dump ("MediumImpact").
std::string_view HapticPresetName(HapticPreset preset);

}  // namespace cf

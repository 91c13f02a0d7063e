#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace cf {

/// The colour-vision deficiencies a palette is checked under, each at full strength.
enum class ColorVision { Protanopia, Deuteranopia, Tritanopia };

std::string_view ColorVisionName(ColorVision vision);

/// How an sRGB colour (channels 0 to 1) looks under `vision`, as sRGB.
glm::vec3 SimulateColorVision(glm::vec3 srgb, ColorVision vision);

/// The CIEDE2000 difference of two CIELAB colours.
float LabDifference(glm::vec3 labA, glm::vec3 labB);

/// The CIEDE2000 difference of two sRGB colours (D65): about 1 is the smallest a trained eye
/// sees side by side; at 10 two colours read as different at a glance.
float ColorDifference(glm::vec3 srgbA, glm::vec3 srgbB);

/// Pairs of colours closer than this under any simulated deficiency are refused.
inline constexpr float kMinColorDifference = 10.0f;

/// One colour that can meet others on the field: its name and what it is drawn as.
struct PaletteColor {
    std::string name;
    glm::vec3 block{0.0f};
    glm::vec3 ui{0.0f};
};

/// The closest pair found, or every pair closer than `kMinColorDifference`.
struct PaletteVisionReport {
    struct Pair {
        std::string first;
        std::string second;
        /// "block" (the cubes) or "ui" (bars, badges and the map's labels).
        std::string_view use;
        ColorVision vision = ColorVision::Protanopia;
        float difference = 0.0f;
    };
    Pair closest;
    std::vector<Pair> tooClose;
};

/// Compares every pair of `colors`, block with block and ui with ui, under each deficiency.
PaletteVisionReport CheckPaletteVision(const std::vector<PaletteColor>& colors);

}  // namespace cf

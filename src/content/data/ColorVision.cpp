#include "content/data/ColorVision.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/mat3x3.hpp>
#include <numbers>

namespace cf {
namespace {

float ToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float ToSrgb(float c) {
    return c <= 0.0031308f ? 12.92f * c : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

// Full-strength simulation matrices on linear RGB (Machado, Oliveira and Fernandes, 2009),
// written row by row.
glm::mat3 VisionMatrix(ColorVision vision) {
    auto rows = [](glm::vec3 r0, glm::vec3 r1, glm::vec3 r2) {
        return glm::transpose(glm::mat3(r0, r1, r2));
    };
    switch (vision) {
        case ColorVision::Protanopia:
            return rows({0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f},
                        {-0.003882f, -0.048116f, 1.051998f});
        case ColorVision::Deuteranopia:
            return rows({0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f},
                        {-0.011820f, 0.042940f, 0.968881f});
        case ColorVision::Tritanopia:
            break;
    }
    return rows({1.255528f, -0.076749f, -0.178779f}, {-0.078411f, 0.930809f, 0.147602f},
                {0.004733f, 0.691367f, 0.303900f});
}

glm::vec3 ToLab(glm::vec3 srgb) {
    const glm::vec3 l{ToLinear(srgb.x), ToLinear(srgb.y), ToLinear(srgb.z)};
    const float x = (0.4124564f * l.x + 0.3575761f * l.y + 0.1804375f * l.z) / 0.95047f;
    const float y = 0.2126729f * l.x + 0.7151522f * l.y + 0.0721750f * l.z;
    const float z = (0.0193339f * l.x + 0.1191920f * l.y + 0.9503041f * l.z) / 1.08883f;
    auto f = [](float t) {
        constexpr float kEpsilon = 216.0f / 24389.0f;
        constexpr float kKappa = 24389.0f / 27.0f;
        return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0f) / 116.0f;
    };
    return {116.0f * f(y) - 16.0f, 500.0f * (f(x) - f(y)), 200.0f * (f(y) - f(z))};
}

double Degrees(double radians) {
    // 0 to 360, as the hue angles of the difference formula are.
    const double d = radians * 180.0 / std::numbers::pi;
    return d < 0.0 ? d + 360.0 : d;
}

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

}  // namespace

std::string_view ColorVisionName(ColorVision vision) {
    switch (vision) {
        case ColorVision::Protanopia:
            return "protanopia";
        case ColorVision::Deuteranopia:
            return "deuteranopia";
        case ColorVision::Tritanopia:
            break;
    }
    return "tritanopia";
}

glm::vec3 SimulateColorVision(glm::vec3 srgb, ColorVision vision) {
    const glm::vec3 seen =
        VisionMatrix(vision) * glm::vec3(ToLinear(srgb.x), ToLinear(srgb.y), ToLinear(srgb.z));
    return {ToSrgb(std::clamp(seen.x, 0.0f, 1.0f)), ToSrgb(std::clamp(seen.y, 0.0f, 1.0f)),
            ToSrgb(std::clamp(seen.z, 0.0f, 1.0f))};
}

float LabDifference(glm::vec3 labA, glm::vec3 labB) {
    const double l1 = labA.x, a1 = labA.y, b1 = labA.z;
    const double l2 = labB.x, a2 = labB.y, b2 = labB.z;
    auto pow7 = [](double v) { return std::pow(v, 7.0); };
    const double cMean = 0.5 * (std::hypot(a1, b1) + std::hypot(a2, b2));
    const double g = 0.5 * (1.0 - std::sqrt(pow7(cMean) / (pow7(cMean) + pow7(25.0))));
    const double a1p = (1.0 + g) * a1;
    const double a2p = (1.0 + g) * a2;
    const double c1 = std::hypot(a1p, b1);
    const double c2 = std::hypot(a2p, b2);
    const double h1 = c1 == 0.0 ? 0.0 : Degrees(std::atan2(b1, a1p));
    const double h2 = c2 == 0.0 ? 0.0 : Degrees(std::atan2(b2, a2p));
    double dh = 0.0;
    if (c1 * c2 != 0.0) {
        dh = h2 - h1;
        dh += dh > 180.0 ? -360.0 : (dh < -180.0 ? 360.0 : 0.0);
    }
    const double dL = l2 - l1;
    const double dC = c2 - c1;
    const double dH = 2.0 * std::sqrt(c1 * c2) * std::sin(Radians(dh / 2.0));
    const double lMean = 0.5 * (l1 + l2);
    const double cpMean = 0.5 * (c1 + c2);
    double hMean = h1 + h2;
    if (c1 * c2 != 0.0) {
        hMean = std::abs(h1 - h2) <= 180.0 ? 0.5 * (h1 + h2)
                                           : 0.5 * (h1 + h2 + (h1 + h2 < 360.0 ? 360.0 : -360.0));
    }
    const double t =
        1.0 - 0.17 * std::cos(Radians(hMean - 30.0)) + 0.24 * std::cos(Radians(2.0 * hMean)) +
        0.32 * std::cos(Radians(3.0 * hMean + 6.0)) - 0.20 * std::cos(Radians(4.0 * hMean - 63.0));
    const double rotation = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
    const double rc = 2.0 * std::sqrt(pow7(cpMean) / (pow7(cpMean) + pow7(25.0)));
    const double sl = 1.0 + 0.015 * (lMean - 50.0) * (lMean - 50.0) /
                                std::sqrt(20.0 + (lMean - 50.0) * (lMean - 50.0));
    const double sc = 1.0 + 0.045 * cpMean;
    const double sh = 1.0 + 0.015 * cpMean * t;
    const double rt = -std::sin(Radians(2.0 * rotation)) * rc;
    return static_cast<float>(std::sqrt((dL / sl) * (dL / sl) + (dC / sc) * (dC / sc) +
                                        (dH / sh) * (dH / sh) + rt * (dC / sc) * (dH / sh)));
}

float ColorDifference(glm::vec3 srgbA, glm::vec3 srgbB) {
    return LabDifference(ToLab(srgbA), ToLab(srgbB));
}

PaletteVisionReport CheckPaletteVision(const std::vector<PaletteColor>& colors) {
    PaletteVisionReport report;
    bool first = true;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        for (std::size_t j = i + 1; j < colors.size(); ++j) {
            for (const ColorVision vision :
                 {ColorVision::Protanopia, ColorVision::Deuteranopia, ColorVision::Tritanopia}) {
                for (const std::string_view use : {"block", "ui"}) {
                    const bool block = use == "block";
                    const float difference = ColorDifference(
                        SimulateColorVision(block ? colors[i].block : colors[i].ui, vision),
                        SimulateColorVision(block ? colors[j].block : colors[j].ui, vision));
                    const PaletteVisionReport::Pair pair{colors[i].name, colors[j].name, use,
                                                         vision, difference};
                    if (first || difference < report.closest.difference) {
                        report.closest = pair;
                        first = false;
                    }
                    if (difference < kMinColorDifference) {
                        report.tooClose.push_back(pair);
                    }
                }
            }
        }
    }
    return report;
}

}  // namespace cf

#include "platform/render/SymbolAtlas.h"

#include <algorithm>
#include <cmath>

namespace cf {
namespace {

constexpr float kHalfRoot2 = 0.70710678f;

float Box(float x, float z, float halfX, float halfZ) {
    const float qx = std::abs(x) - halfX;
    const float qz = std::abs(z) - halfZ;
    return std::hypot(std::max(qx, 0.0f), std::max(qz, 0.0f)) + std::min(std::max(qx, qz), 0.0f);
}

/// Signed distance to the line through a and b, negative on its right (x right, z up).
float Side(float x, float z, float ax, float az, float bx, float bz) {
    const float ex = bx - ax;
    const float ez = bz - az;
    return ((z - az) * ex - (x - ax) * ez) / std::hypot(ex, ez);
}

// Sizes in face units (the face spans -0.5..0.5; its rim begins near 0.465). Each shape fills
// a different share of the face, which is what still tells them apart once they blur.
float Distance(TopSymbol symbol, float x, float z) {
    switch (symbol) {
        case TopSymbol::None:
            return 1.0f;
        case TopSymbol::Dot:
            return std::hypot(x, z) - 0.17f;
        case TopSymbol::Ring:
            return std::abs(std::hypot(x, z) - 0.25f) - 0.055f;
        case TopSymbol::Cross:
            return std::min(Box(x, z, 0.30f, 0.07f), Box(x, z, 0.07f, 0.30f));
        case TopSymbol::Stripes: {
            // Two bars along one diagonal.
            const float along = (x + z) * kHalfRoot2;
            const float across = (x - z) * kHalfRoot2;
            const float bars = std::min(std::abs(across - 0.12f), std::abs(across + 0.12f)) - 0.06f;
            return std::max(bars, std::abs(along) - 0.31f);
        }
        case TopSymbol::Triangle: {
            // Tip towards the far edge, which is up the screen.
            const float tipZ = 0.33f;
            const float baseZ = -0.25f;
            const float half = 0.33f;
            return std::max({Side(x, z, -half, baseZ, 0.0f, tipZ),
                             Side(x, z, 0.0f, tipZ, half, baseZ),
                             Side(x, z, half, baseZ, -half, baseZ)});
        }
        case TopSymbol::Bars:
            // Two bars across, where the stripes run along a diagonal.
            return std::max(std::abs(std::abs(z) - 0.12f) - 0.06f, std::abs(x) - 0.30f);
    }
    return 1.0f;
}

}  // namespace

float SymbolCoverage(TopSymbol symbol, float x, float z, float pixel) {
    return std::clamp(0.5f - Distance(symbol, x, z) / pixel, 0.0f, 1.0f);
}

std::vector<std::uint8_t> DrawSymbolAtlas(int side) {
    const auto n = static_cast<std::size_t>(side);
    std::vector<std::uint8_t> pixels(n * n * kTopSymbolCount);
    const float pixel = 1.0f / static_cast<float>(side);
    std::size_t i = 0;
    for (int layer = 1; layer <= kTopSymbolCount; ++layer) {
        for (int row = 0; row < side; ++row) {
            const float z = (static_cast<float>(row) + 0.5f) * pixel - 0.5f;
            for (int column = 0; column < side; ++column) {
                const float x = (static_cast<float>(column) + 0.5f) * pixel - 0.5f;
                const float c = SymbolCoverage(static_cast<TopSymbol>(layer), x, z, pixel);
                pixels[i++] = static_cast<std::uint8_t>(std::lround(c * 255.0f));
            }
        }
    }
    return pixels;
}

}  // namespace cf

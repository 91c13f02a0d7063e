#pragma once

#include <cmath>

namespace cf {

/// Nearest whole number, an exact half going to the even neighbour (2.5 → 2, 3.5 → 4, −0.5 →
/// 0). Values beyond about ±2·10⁹ saturate.
inline int RoundHalfEven(float value) {
    constexpr float kLimit = 2.0e9f;
    if (!(value > -kLimit)) {
        return static_cast<int>(-kLimit);
    }
    if (value > kLimit) {
        return static_cast<int>(kLimit);
    }
    const float down = std::floor(value);
    const float diff = value - down;
    if (diff > 0.5f || (diff == 0.5f && std::fmod(down, 2.0f) != 0.0f)) {
        return static_cast<int>(down) + 1;
    }
    return static_cast<int>(down);
}

}  // namespace cf

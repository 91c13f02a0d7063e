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
    // The floating-point environment rounds to nearest, ties to even, and the game never
    // changes it.
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace cf

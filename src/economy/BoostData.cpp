#include "economy/BoostData.h"

#include <algorithm>
#include <cmath>

namespace cf {

int BoostPriceAt(const BoostData& boost, int stage, int lastStage) {
    const int steps = std::clamp(stage, 1, std::max(1, lastStage)) - 1;
    const double price = boost.price * (1.0 + static_cast<double>(boost.growth) * steps);
    return boost.growth > 0.0f ? 5 * static_cast<int>(std::lround(price / 5.0)) : boost.price;
}

}  // namespace cf

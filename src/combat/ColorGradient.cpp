/*
 * Finds the first key at or past `t` and blends from the key before it, so the walk relies on
 * rising key times.
 */
#include "combat/ColorGradient.h"

#include <glm/common.hpp>

namespace cf {

glm::vec4 ColorGradient::Evaluate(float t) const {
    if (keys_.empty()) {
        return glm::vec4(1.0f);
    }
    if (t <= keys_.front().time) {
        return keys_.front().color;
    }
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        const ColorKey& a = keys_[i - 1];
        const ColorKey& b = keys_[i];
        if (t <= b.time) {
            const float span = b.time - a.time;
            // With keys at 0.2 and 0.6, `t` = 0.3 gives 0.1 / 0.4 = 0.25.
            const float f = span > 0.0f ? (t - a.time) / span : 1.0f;
            return glm::mix(a.color, b.color, f);
        }
    }
    return keys_.back().color;
}

}  // namespace cf

#pragma once

#include <glm/vec4.hpp>
#include <vector>

namespace cf {

/// One colour of a gradient at a place from 0 to 1.
struct ColorKey {
    float time = 0.0f;
    glm::vec4 color{1.0f};
};

/// Colours blended linearly between keys; before the first key the first colour, after the
/// last the last one, white with no keys.
class ColorGradient {
public:
    ColorGradient() = default;
    /// Keys in rising `time` order.
    explicit ColorGradient(std::vector<ColorKey> keys) : keys_(std::move(keys)) {}

    glm::vec4 Evaluate(float t) const;
    const std::vector<ColorKey>& Keys() const { return keys_; }

private:
    std::vector<ColorKey> keys_;
};

}  // namespace cf

#pragma once

#include <glm/vec2.hpp>

namespace cf {

/// An axis-aligned rectangle in screen pixels, origin at the top left, y down.
struct UiPixelRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    /// Edges count as inside, so a tap on a shared border reaches the widget drawn on top.
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

}  // namespace cf

/*
 * Keeps each icon as a list of shapes under its name and turns it into UI items of a frame,
 * scaling the unit square to pixels.
 */
#include "platform/ui/IconLibrary.h"

#include <algorithm>
#include <glm/trigonometric.hpp>

namespace cf {

void IconLibrary::Add(std::string name, std::vector<IconPart> parts) {
    icons_[std::move(name)] = std::move(parts);
}

const std::vector<IconPart>* IconLibrary::Find(std::string_view name) const {
    const auto it = icons_.find(name);
    return it != icons_.end() ? &it->second : nullptr;
}

bool IconLibrary::AppendTo(RenderFrame& frame, std::string_view name, const UiPixelRect& rect,
                           glm::vec4 tint) const {
    const std::vector<IconPart>* parts = Find(name);
    if (parts == nullptr) {
        return false;
    }
    const float side = std::min(rect.Size().x, rect.Size().y);
    // In a 200 by 100 rect at the origin, the side is 100 and the square starts at (50, 0), so a
    // part centred at 0.5 lands on (100, 50).
    const glm::vec2 origin = rect.Center() - glm::vec2(0.5f * side);
    for (const IconPart& part : *parts) {
        const glm::vec2 size = part.size * side;
        UiItem& item = frame.AddRect(origin + part.center * side - 0.5f * size, size,
                                     part.color * tint, part.rounding * side);
        item.shape = part.shape;
        item.rotation = glm::radians(part.rotation);
        // For a ring the rounding is its line width, so it must not stay behind as a corner
        // radius.
        if (part.shape == UiShape::Ring) {
            item.cornerRadius = 0.0f;
            item.lineWidth = part.rounding * side;
        }
    }
    return true;
}

}  // namespace cf

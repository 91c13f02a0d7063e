/*
 * Places a group's active child rects side by side in canvas units. `Apply` first measures each
 * child and the whole row, then uses the alignment fractions to share out the free space and
 * rewrites every child's anchors, size and position.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/UiRect.h"

namespace cf {
namespace {

/// Fractions of the free space left of and above the row.
glm::vec2 AlignmentFractions(ChildAlignment a) {
    // Reads the value as a cell of a three-wide grid: 5 gives column 2 and row 1, so (1.0, 0.5).
    const int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

}  // namespace

void HorizontalLayoutGroup::Apply() {
    const GameObject& self = GetGameObject();
    const glm::vec2 scale = UiRect::ScaleOf(self);
    if (scale.x == 0.0f || scale.y == 0.0f) {
        return;  // a group shrunk to nothing has no canvas size to lay out in
    }
    const glm::vec2 size = UiRect::PixelRectOf(self).Size() / scale;

    std::vector<UiRect*> children;
    for (GameObject* child : self.GetTransform().Children()) {
        if (UiRect* r = child->GetComponent<UiRect>(); r != nullptr && child->ActiveSelf()) {
            children.push_back(r);
        }
    }
    if (children.empty()) {
        return;
    }

    std::vector<glm::vec2> sizes;
    // The list is not empty here, so the subtraction cannot wrap.
    float rowWidth = spacing * static_cast<float>(children.size() - 1);
    for (const UiRect* r : children) {
        // Resolves stretching: anchors 0 to 1 in a 300 wide group with `sizeDelta` -20 give 280.
        sizes.push_back((r->anchorMax - r->anchorMin) * size + r->sizeDelta);
        rowWidth += sizes.back().x;
    }

    const glm::vec2 inner(size.x - padding.left - padding.right,
                          size.y - padding.top - padding.bottom);
    const glm::vec2 align = AlignmentFractions(childAlignment);
    // A row wider than the inner space makes this offset negative, so a centred row overflows both
    // sides equally.
    float x = padding.left + (inner.x - rowWidth) * align.x;
    for (std::size_t i = 0; i < children.size(); ++i) {
        UiRect& r = *children[i];
        const glm::vec2 s = sizes[i];
        const float y = padding.top + (inner.y - s.y) * align.y;
        r.anchorMin = glm::vec2(0.0f);
        r.anchorMax = glm::vec2(0.0f);
        r.sizeDelta = s;
        r.anchoredPosition = glm::vec2(x, y) + s * r.pivot;
        x += s.x + spacing;
    }
}

}  // namespace cf

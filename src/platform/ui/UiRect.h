#pragma once

#include <glm/vec2.hpp>
#include <optional>

#include "platform/scene/Component.h"
#include "platform/scene/UiPixelRect.h"

namespace cf {

/// Where a UI object sits inside its parent's rectangle. Canvas space is y down like the
/// screen: anchor (0, 0) is the parent's top-left corner, (1, 1) its bottom-right. Offsets and
/// sizes are in canvas units, which the canvas turns into pixels for the current screen. The
/// object's transform scale (x, y) scales the rect about its pivot and everything below it;
/// rotation is not applied.
class UiRect : public Component {
public:
    /// Where the rect sits while its canvas lays out in its wide box (`Canvas::wideResolution`).
    struct WidePlacement {
        glm::vec2 anchorMin{0.5f};
        glm::vec2 anchorMax{0.5f};
        glm::vec2 pivot{0.5f};
        /// Added to `anchoredPosition`, so moves and animations of it carry over to either shape.
        glm::vec2 shift{0.0f};
        glm::vec2 sizeDelta{100.0f};
    };

    /// Corners of the anchor box, as fractions of the parent rect.
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    /// The point of this rect, as fractions of its size, that `anchoredPosition` places.
    glm::vec2 pivot{0.5f};
    /// Offset of the pivot from its place in the anchor box, in canvas units.
    glm::vec2 anchoredPosition{0.0f};
    /// Size added to the anchor box's size, in canvas units; the size itself when the anchors
    /// meet in one point.
    glm::vec2 sizeDelta{100.0f};
    /// Ignores the anchors and covers the whole screen, the edges outside the canvas's safe
    /// area included (a backdrop behind a notch).
    bool coverScreen = false;
    /// The placement in a wide box; none keeps the one above in every shape.
    std::optional<WidePlacement> wide;

    /// Stretches over the whole parent rect, inset by nothing.
    void StretchToParent();

    /// This rect in screen pixels now.
    UiPixelRect PixelRect() const;
    /// The pivot in screen pixels now.
    glm::vec2 ScreenPosition() const;
    /// Moves the rect so its pivot lands on a screen pixel.
    void SetScreenPosition(glm::vec2 pixel);

    /// The pixel rect of any UI object: a canvas covers the screen's safe area; an object without a
    /// `UiRect` covers its parent's rect; an object outside every canvas measures in pixels.
    static UiPixelRect PixelRectOf(const GameObject& object);
    /// Pixels per canvas unit inside `object` (its children's scale), per axis.
    static glm::vec2 ScaleOf(const GameObject& object);
};

}  // namespace cf

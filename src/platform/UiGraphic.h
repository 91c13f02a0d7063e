#pragma once

#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "platform/UiPixelRect.h"

namespace cf {

/// Something the UI draws in its object's rect: an image or a text label. A disabled graphic
/// neither draws nor catches the pointer.
class UiGraphic : public Component {
public:
    /// RGBA, multiplied into what is drawn.
    glm::vec4 color{1.0f};
    /// Whether the pointer test and presses see this graphic (an invisible one still counts).
    bool raycastTarget = true;

    /// The object's rect in screen pixels now.
    UiPixelRect PixelRect() const;
};

}  // namespace cf

#pragma once

#include <string>

#include "platform/render/RenderFrame.h"
#include "platform/ui/UiGraphic.h"

namespace cf {

/// A text label laid out inside its rect, vertically centred.
class Text final : public UiGraphic {
public:
    /// UTF-8.
    std::string text;
    /// Height of a line in canvas units.
    float fontSize = 32.0f;
    TextAlign alignment = TextAlign::Center;
    bool bold = false;

    /// `fontSize` in pixels on the current screen (outside any canvas, at `Canvas::WorldScale`).
    float PixelFontSize() const;
};

}  // namespace cf

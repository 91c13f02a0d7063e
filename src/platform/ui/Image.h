#pragma once

#include <string>

#include "platform/render/RenderFrame.h"
#include "platform/ui/UiGraphic.h"

namespace cf {

/// A coloured rectangle, optionally showing a sprite, drawn to `FillAmount` of its length.
class Image final : public UiGraphic {
public:
    /// Name of the sprite to show; empty draws a plain colour.
    std::string sprite;
    /// Rounding of the corners, in canvas units.
    float cornerRadius = 0.0f;
    /// Which way a partial fill grows: from the left edge, or from the bottom edge.
    FillDirection fillDirection = FillDirection::Horizontal;

    /// The drawn part, 0 to 1; the pointer test still uses the whole rect.
    float FillAmount() const { return fillAmount_; }
    /// Clamped to 0..1.
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace cf

/*
 * Shows a clamped value by moving the fill's right anchor; both setters reapply it, so they can be
 * called in either order.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

namespace cf {

void Slider::SetValue(float value) {
    value_ = std::clamp(value, 0.0f, 1.0f);
    ApplyToFill();
}

void Slider::SetFillRect(UiRect* fill) {
    fillRect_ = fill;
    ApplyToFill();
}

void Slider::ApplyToFill() const {
    if (UiRect* fill = fillRect_.Get()) {
        fill->anchorMin.x = 0.0f;
        fill->anchorMax.x = value_;
    }
}

}  // namespace cf

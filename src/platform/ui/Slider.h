#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiRect.h"

namespace cf {

/// A bar showing a value from 0 to 1 by stretching its fill rect from the left edge of the
/// fill's parent to `Value` of its width. Display only: it takes no presses.
class Slider : public Component {
public:
    float Value() const { return value_; }
    /// Clamped to 0..1; moves the fill at once.
    void SetValue(float value);

    UiRect* FillRect() const { return fillRect_.Get(); }
    /// The rect that shows the value; its horizontal anchors belong to the slider from now on.
    void SetFillRect(UiRect* fill);

private:
    void ApplyToFill() const;

    float value_ = 0.0f;
    Ref<UiRect> fillRect_;
};

}  // namespace cf

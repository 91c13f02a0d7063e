/*
 * Scales a label's font size by the vertical UI scale of its object.
 */
#include "platform/Text.h"

#include "platform/GameObject.h"
#include "platform/UiRect.h"

namespace cf {

float Text::PixelFontSize() const {
    return fontSize * UiRect::ScaleOf(GetGameObject()).y;
}

}  // namespace cf

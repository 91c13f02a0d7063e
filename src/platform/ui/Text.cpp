#include "platform/ui/Text.h"

#include "platform/ui/UiRect.h"

namespace cf {

float Text::PixelFontSize() const {
    return fontSize * UiRect::ScaleOf(GetGameObject()).y;
}

}  // namespace cf

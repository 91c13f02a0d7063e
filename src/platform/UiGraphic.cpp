#include "platform/UiGraphic.h"

#include "platform/UiRect.h"

namespace cf {

UiPixelRect UiGraphic::PixelRect() const {
    return UiRect::PixelRectOf(GetGameObject());
}

}  // namespace cf

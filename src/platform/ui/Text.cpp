#include "platform/ui/Text.h"

#include "platform/engine/Engine.h"
#include "platform/scene/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace cf {

float Text::PixelFontSize() const {
    if (!InCanvas()) {
        return fontSize * Canvas::WorldScale(glm::vec2(Engine::Current().GetInput().ScreenSize()));
    }
    return fontSize * UiRect::ScaleOf(GetGameObject()).y;
}

}  // namespace cf

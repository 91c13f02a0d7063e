#include "platform/ui/UiGraphic.h"

#include "platform/engine/Engine.h"
#include "platform/render/RenderRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace cf {

UiPixelRect UiGraphic::PixelRect() const {
    return UiRect::PixelRectOf(GetGameObject());
}

bool UiGraphic::InCanvas() const {
    const std::uint64_t stamp = GetTransform().AncestryStamp();
    // The search up the parents runs again only when the ancestry stamp or the canvas revision has
    // changed.
    if (canvasStamp_ != stamp || canvasRevision_ != Canvas::Revision()) {
        inCanvas_ = GetGameObject().GetComponentInParent<Canvas>() != nullptr;
        canvasStamp_ = stamp;
        canvasRevision_ = Canvas::Revision();
    }
    return inCanvas_;
}

void UiGraphic::OnEnable() {
    Engine::Current().Renderers().Graphics().Add(*this);
}

}  // namespace cf

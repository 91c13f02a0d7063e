/*
 * Gives a graphic its screen rect and canvas membership, and reports it to the engine's renderers
 * when enabled.
 */
#include "platform/UiGraphic.h"

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/UiRect.h"

namespace cf {

UiPixelRect UiGraphic::PixelRect() const {
    return UiRect::PixelRectOf(GetGameObject());
}

bool UiGraphic::InCanvas() const {
    const std::uint64_t stamp = GetTransform().AncestryStamp();
    // The search through the parents is repeated only when the ancestry stamp or the Canvas
    // revision differs from the cached one.
    if (canvasStamp_ != stamp || canvasRevision_ != Canvas::Revision()) {
        inCanvas_ = GetGameObject().GetComponentInParent<Canvas>() != nullptr;
        canvasStamp_ = stamp;
        canvasRevision_ = Canvas::Revision();
    }
    return inCanvas_;
}

void UiGraphic::OnEnable() {
    Engine::Current().Renderers().Enabled(*this);
}

}  // namespace cf

#include "platform/ui/UiRect.h"

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Input.h"
#include "platform/ui/Canvas.h"

namespace cf {
namespace {

/// A rect with the pixels per canvas unit that apply inside it.
struct Frame {
    UiPixelRect rect;
    glm::vec2 scale{1.0f};
    /// Whether the canvas above lays out in its wide box.
    bool wide = false;
    /// The rect's own pivot in the placement that applies, as fractions of its size.
    glm::vec2 pivot{0.5f};
};

Frame ScreenFrame() {
    return {{glm::vec2(0.0f), glm::vec2(Engine::Current().GetInput().ScreenSize())},
            glm::vec2(1.0f)};
}

Frame FrameOf(const GameObject& object) {
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
        const UiPixelRect safe = Engine::Current().GetInput().SafeArea();
        return {safe, glm::vec2(canvas->ScaleFactorFor(safe.Size())),
                canvas->IsWideFor(safe.Size())};
    }
    const Frame parent = object.Parent() != nullptr ? FrameOf(*object.Parent()) : ScreenFrame();
    const UiRect* r = object.GetComponent<UiRect>();
    if (r == nullptr) {
        return parent;
    }
    if (r->coverScreen) {
        return {ScreenFrame().rect, parent.scale, parent.wide, r->pivot};
    }
    const bool wide = parent.wide && r->wide.has_value();
    const glm::vec2 anchorMin = wide ? r->wide->anchorMin : r->anchorMin;
    const glm::vec2 anchorMax = wide ? r->wide->anchorMax : r->anchorMax;
    const glm::vec2 pivot = wide ? r->wide->pivot : r->pivot;
    const glm::vec2 position = r->anchoredPosition + (wide ? r->wide->shift : glm::vec2(0.0f));
    const glm::vec2 sizeDelta = wide ? r->wide->sizeDelta : r->sizeDelta;
    const glm::vec2 parentSize = parent.rect.Size();
    const glm::vec2 anchorLow = parent.rect.min + anchorMin * parentSize;
    const glm::vec2 anchorBox = (anchorMax - anchorMin) * parentSize;
    const glm::vec3 s = object.GetTransform().LocalScale();
    const glm::vec2 ownScale(s.x, s.y);
    const glm::vec2 pivotPixel = anchorLow + anchorBox * pivot + position * parent.scale;
    const glm::vec2 size = (anchorBox + sizeDelta * parent.scale) * ownScale;
    const glm::vec2 min = pivotPixel - size * pivot;
    return {{min, min + size}, parent.scale * ownScale, parent.wide, pivot};
}

}  // namespace

void UiRect::StretchToParent() {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    anchoredPosition = glm::vec2(0.0f);
    sizeDelta = glm::vec2(0.0f);
}

UiPixelRect UiRect::PixelRect() const {
    return FrameOf(GetGameObject()).rect;
}

glm::vec2 UiRect::ScreenPosition() const {
    const Frame frame = FrameOf(GetGameObject());
    return frame.rect.min + frame.rect.Size() * frame.pivot;
}

void UiRect::SetScreenPosition(glm::vec2 pixel) {
    const GameObject* parent = GetGameObject().Parent();
    // The position is measured in the parent's units, so the rect's own scale is left out. At a
    // parent scale of 2, a move of 30 pixels adds 15.
    const glm::vec2 scale = parent != nullptr ? ScaleOf(*parent) : glm::vec2(1.0f);
    // Scale 0 (a rect shrunk to nothing) has no position to solve for; leave it where it is.
    if (scale.x == 0.0f || scale.y == 0.0f) {
        return;
    }
    anchoredPosition += (pixel - ScreenPosition()) / scale;
}

UiPixelRect UiRect::PixelRectOf(const GameObject& object) {
    return FrameOf(object).rect;
}

glm::vec2 UiRect::ScaleOf(const GameObject& object) {
    return FrameOf(object).scale;
}

}  // namespace cf

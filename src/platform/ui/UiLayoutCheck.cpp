#include "platform/ui/UiLayoutCheck.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineSearch.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSelectable.h"
#include "platform/ui/UiSystem.h"

namespace cf {
namespace {

// Rounding in the layout maths moves edges by a fraction of a pixel.
constexpr float kTolerance = 0.5f;

bool IsWithin(const GameObject& object, const GameObject& ancestor) {
    for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
        if (o == &ancestor) {
            return true;
        }
    }
    return false;
}

std::string Pixels(float amount) {
    return std::to_string(static_cast<int>(std::ceil(amount))) + " px";
}

/// What part of `rect` sticks out of `area`, as a phrase; empty when nothing does.
std::string Overhang(const UiPixelRect& rect, const UiPixelRect& area) {
    const struct {
        float amount;
        const char* edge;
    } edges[] = {{area.min.x - rect.min.x, "left"},
                 {area.min.y - rect.min.y, "top"},
                 {rect.max.x - area.max.x, "right"},
                 {rect.max.y - area.max.y, "bottom"}};
    for (const auto& e : edges) {
        if (e.amount > kTolerance) {
            return "reaches " + Pixels(e.amount) + " past the " + e.edge + " of the safe area";
        }
    }
    return {};
}

bool Overlap(const UiPixelRect& a, const UiPixelRect& b) {
    const glm::vec2 low = glm::max(a.min, b.min);
    const glm::vec2 high = glm::min(a.max, b.max);
    return high.x - low.x > kTolerance && high.y - low.y > kTolerance;
}

/// The top-most graphic drawn over part of `widget`'s `rect` that catches the pointer or shows
/// as an image (a hint box over a button hides it even when taps go through); nullptr when
/// none.
const UiGraphic* CoverOf(const GameObject& widget, const UiPixelRect& rect,
                         const std::vector<UiGraphic*>& drawn) {
    const auto own = std::find_if(drawn.rbegin(), drawn.rend(), [&](const UiGraphic* g) {
        return IsWithin(g->GetGameObject(), widget);
    });
    if (own == drawn.rend()) {
        return nullptr;
    }
    for (auto it = drawn.rbegin(); it != own; ++it) {
        const UiGraphic* g = *it;
        const auto* image = dynamic_cast<const Image*>(g);
        const bool shows = image != nullptr && image->color.w > 0.0f && image->FillAmount() > 0.0f;
        if ((g->raycastTarget || shows) && !IsWithin(widget, g->GetGameObject()) &&
            Overlap(g->PixelRect(), rect)) {
            return g;
        }
    }
    return nullptr;
}

/// Whether a graphic that catches the pointer, drawn over `widget`, covers all of `rect`.
bool IsBlocked(const GameObject& widget, const UiPixelRect& rect,
               const std::vector<UiGraphic*>& drawn) {
    const auto own = std::find_if(drawn.rbegin(), drawn.rend(), [&](const UiGraphic* g) {
        return IsWithin(g->GetGameObject(), widget);
    });
    if (own == drawn.rend()) {
        return false;
    }
    return std::any_of(drawn.rbegin(), own, [&](const UiGraphic* g) {
        const UiPixelRect cover = g->PixelRect();
        return g->raycastTarget && !IsWithin(widget, g->GetGameObject()) &&
               cover.Contains(rect.min) && cover.Contains(rect.max);
    });
}

std::string Tenths(float pixels) {
    const int tenths = static_cast<int>(std::floor(pixels * 10.0f));
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " px";
}

/// Adds a fault when `text` draws under `minPixels`; whether it did.
bool ReportSmall(const Text& text, float minPixels, std::vector<UiLayoutFault>& faults) {
    const float pixels = text.PixelFontSize();
    if (pixels + 0.05f >= minPixels) {
        return false;
    }
    faults.push_back(
        {text.GetGameObject().Name(),
         "'" + text.text + "' draws at " + Tenths(pixels) + ", under " + Tenths(minPixels)});
    return true;
}

}  // namespace

std::vector<UiLayoutFault> FindTextFaults(float minPixels) {
    const glm::vec2 screen(Engine::Current().GetInput().ScreenSize());
    const UiPixelRect whole{glm::vec2(0.0f), screen};
    const UiPixelRect safe = Engine::Current().GetInput().SafeArea();
    std::vector<UiLayoutFault> faults;
    // Labels on things in the world draw at their screen point, at a size of their own.
    if (const Camera* camera = Camera::Main()) {
        for (const Text* text : Engine::Current().FindObjectsOfType<Text>()) {
            if (text->InCanvas() || text->text.empty() || text->color.w <= 0.0f) {
                continue;
            }
            const glm::vec3 at = camera->WorldToScreenPoint(text->GetTransform().Position());
            if (at.z > 0.0f && whole.Contains(glm::vec2(at))) {
                ReportSmall(*text, minPixels, faults);
            }
        }
    }
    for (const UiGraphic* g : Ui().GraphicsInDrawOrder()) {
        const auto* text = dynamic_cast<const Text*>(g);
        if (text == nullptr || text->text.empty() || text->color.w <= 0.0f) {
            continue;
        }
        const UiPixelRect rect = text->PixelRect();
        if (rect.Size().x <= kTolerance || rect.Size().y <= kTolerance || !Overlap(rect, whole)) {
            continue;
        }
        if (!ReportSmall(*text, minPixels, faults)) {
            if (std::string overhang = Overhang(rect, safe); !overhang.empty()) {
                faults.push_back(
                    {text->GetGameObject().Name(), "'" + text->text + "' " + overhang});
            }
        }
    }
    return faults;
}

std::vector<UiLayoutFault> FindLayoutFaults() {
    struct Widget {
        UiSelectable* selectable;
        UiPixelRect rect;
    };
    std::vector<Widget> widgets;
    for (UiSelectable* s : Ui().ActivePressables()) {
        const UiPixelRect rect = UiRect::PixelRectOf(s->GetGameObject());
        if (rect.Size().x > kTolerance && rect.Size().y > kTolerance) {
            widgets.push_back({s, rect});
        }
    }
    const std::vector<UiGraphic*> drawn = Ui().GraphicsInDrawOrder();
    // A widget wholly behind something that catches the pointer (an open panel's backdrop) is
    // out of play by design, not misplaced.
    std::erase_if(widgets, [&drawn](const Widget& w) {
        return IsBlocked(w.selectable->GetGameObject(), w.rect, drawn);
    });
    const UiPixelRect safe = Engine::Current().GetInput().SafeArea();
    std::vector<UiLayoutFault> faults;
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const Widget& w = widgets[i];
        const GameObject& object = w.selectable->GetGameObject();
        if (std::string overhang = Overhang(w.rect, safe); !overhang.empty()) {
            faults.push_back({object.Name(), std::move(overhang)});
            continue;
        }
        const auto other = std::find_if(widgets.begin(), widgets.end(), [&](const Widget& v) {
            const GameObject& o = v.selectable->GetGameObject();
            return &o != &object && !IsWithin(o, object) && !IsWithin(object, o) &&
                   Overlap(v.rect, w.rect);
        });
        if (other != widgets.end()) {
            faults.push_back(
                {object.Name(), "overlaps " + other->selectable->GetGameObject().Name()});
            continue;
        }
        if (const UiGraphic* cover = CoverOf(object, w.rect, drawn)) {
            faults.push_back({object.Name(), "lies under " + cover->GetGameObject().Name()});
        }
    }
    return faults;
}

}  // namespace cf

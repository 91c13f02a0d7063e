#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/render/RenderFrame.h"
#include "platform/render/RenderRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/IconLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSelectable.h"

namespace cf {
namespace {

/// Position in the loaded scenes: scene, root, then child indices down to the object.
std::vector<std::size_t> HierarchyKey(const GameObject& object) {
    // Indices are gathered from the object upward and reversed at the end, so keys compare from
    // the scene down. The second child of the first root in the first scene gets {0, 0, 1}; its
    // parent's key {0, 0} is a prefix and sorts before it.
    std::vector<std::size_t> key;
    const GameObject* o = &object;
    for (; o->Parent() != nullptr; o = o->Parent()) {
        const auto& siblings = o->Parent()->GetTransform().Children();
        key.push_back(static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), o) -
                                               siblings.begin()));
    }
    const auto& roots = o->GetScene()->Roots();
    key.push_back(
        static_cast<std::size_t>(std::find(roots.begin(), roots.end(), o) - roots.begin()));
    const std::vector<Scene*> scenes = Engine::Current().Scenes().AllForSearch();
    key.push_back(static_cast<std::size_t>(std::find(scenes.begin(), scenes.end(), o->GetScene()) -
                                           scenes.begin()));
    std::reverse(key.begin(), key.end());
    return key;
}

/// Graphics of one canvas in draw order; a nested canvas is its own layer and is skipped.
void CollectGraphics(const GameObject& object, bool isCanvasRoot, std::vector<UiGraphic*>& out) {
    if (!object.ActiveSelf() || (!isCanvasRoot && object.GetComponent<Canvas>() != nullptr)) {
        return;
    }
    // Every live graphic is in the frame's list of them: its membership tells a graphic from
    // any other component without a cast through the class tree at every ray and frame.
    const CallbackList& graphics = Engine::Current().Renderers().Graphics();
    for (const auto& c : object.Components()) {
        if (graphics.Lists(*c) && c->IsActiveAndEnabled()) {
            out.push_back(static_cast<UiGraphic*>(c.get()));
        }
    }
    for (const GameObject* child : object.GetTransform().Children()) {
        CollectGraphics(*child, false, out);
    }
}

template <typename T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
    // Adding an item that is already listed changes nothing; it keeps its first place.
    const Ref<T> ref(&item);
    if (std::find(list.begin(), list.end(), ref) == list.end()) {
        list.push_back(ref);
    }
}

/// Takes out the item and any entry whose object has gone meanwhile.
template <typename T>
void RemoveWithGone(std::vector<Ref<T>>& list, T& item) {
    const Ref<T> ref(&item);
    std::erase_if(list, [&ref](const Ref<T>& r) { return r == ref || !r; });
}

}  // namespace

void UiSystem::AddCanvas(Canvas& canvas) {
    AddOnce(canvases_, canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    RemoveWithGone(canvases_, canvas);
}

std::vector<Canvas*> UiSystem::CanvasesInOrder() const {
    struct Entry {
        Canvas* canvas;
        std::vector<std::size_t> key;
    };
    // Keys are built once per canvas up front, because the sort may compare the same canvas many
    // times.
    std::vector<Entry> entries;
    for (const Ref<Canvas>& ref : canvases_) {
        if (Canvas* c = ref.Get(); c != nullptr && c->IsActiveAndEnabled()) {
            entries.push_back({c, HierarchyKey(c->GetGameObject())});
        }
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // A lower sort order is drawn earlier and so lies underneath; equal ones fall back to
        // their place in the hierarchy.
        if (a.canvas->sortOrder != b.canvas->sortOrder) {
            return a.canvas->sortOrder < b.canvas->sortOrder;
        }
        return a.key < b.key;
    });
    std::vector<Canvas*> out;
    for (const Entry& e : entries) {
        out.push_back(e.canvas);
    }
    return out;
}

void UiSystem::CollectDrawn(std::vector<UiGraphic*>& out, bool pointerOnly) const {
    for (const Canvas* canvas : CachedCanvasOrder()) {
        if (!pointerOnly || canvas->catchesPointer) {
            CollectGraphics(canvas->GetGameObject(), true, out);
        }
    }
}

std::vector<UiGraphic*> UiSystem::GraphicsInDrawOrder() const {
    std::vector<UiGraphic*> out;
    CollectDrawn(out);
    return out;
}

std::vector<UiGraphic*> UiSystem::RaycastAll(glm::vec2 pixel) const {
    raycastScratch_.clear();
    CollectDrawn(raycastScratch_, true);
    std::vector<UiGraphic*> hits;
    for (auto it = raycastScratch_.rbegin(); it != raycastScratch_.rend(); ++it) {
        if ((*it)->raycastTarget && (*it)->PixelRect().Contains(pixel)) {
            hits.push_back(*it);
        }
    }
    return hits;
}

bool UiSystem::InClickedPlace(glm::vec2 pixel) const {
    return Engine::Current().GetTime().UnscaledTime() < clickedPlaceUntil_ &&
           clickedPlace_.Contains(pixel);
}

bool UiSystem::IsPointerOverUi(glm::vec2 pixel) const {
    return InClickedPlace(pixel) || !RaycastAll(pixel).empty();
}

bool UiSystem::IsPointerOverUi() const {
    return IsPointerOverUi(Engine::Current().GetInput().PointerPosition());
}

UiSelectable* UiSystem::PressTarget(glm::vec2 pixel) const {
    const std::vector<UiGraphic*> hits = RaycastAll(pixel);
    if (hits.empty()) {
        return nullptr;
    }
    const GameObject& top = hits.front()->GetGameObject();
    if (const Canvas* canvas = top.GetComponentInParent<Canvas>();
        canvas != nullptr && !canvas->TakesPresses()) {
        return nullptr;
    }
    return top.GetComponentInParent<UiSelectable>();
}

void UiSystem::Click(UiSelectable& widget) {
    if (const UiRect* rect = widget.GetGameObject().GetComponent<UiRect>()) {
        clickedPlace_ = rect->PixelRect();
        clickedPlaceUntil_ = Engine::Current().GetTime().UnscaledTime() + kDoubleTapSeconds;
    }
    widget.Press();
}

// Presses at once, without waiting for a release. The widget is returned even when it is not
// interactable and ignored the press.
UiSelectable* UiSystem::Press(glm::vec2 pixel) {
    UiSelectable* target = PressTarget(pixel);
    if (target != nullptr) {
        target->Press();
    }
    return target;
}

void UiSystem::BeginFrame() {
    // The press is aimed at what was on screen when the finger came down: a screen that opens
    // later in the frame (an upgrade offer after a capture) must not catch the same touch.
    const Input& input = Engine::Current().GetInput();
    if (input.PointerPressedThisFrame()) {
        const glm::vec2 at = input.PointerPosition();
        pressed_ = InClickedPlace(at) ? nullptr : PressTarget(at);
    }
}

void UiSystem::Update() {
    const Input& input = Engine::Current().GetInput();
    if (input.PointerReleasedThisFrame()) {
        UiSelectable* down = pressed_.Get();
        pressed_.Reset();
        if (down != nullptr && down == PressTarget(input.PointerPosition())) {
            Click(*down);
        }
    }
}

const std::vector<Canvas*>& UiSystem::CachedCanvasOrder() const {
    // This key list is rebuilt on each call to find out whether the stored order still holds. It
    // names each active canvas with its sort order and ancestry stamp, so a canvas that is
    // enabled, disabled or given a new sort order causes a fresh sort, while equal keys reuse the
    // last result.
    keyScratch_.clear();
    for (const Ref<Canvas>& ref : canvases_) {
        if (const Canvas* c = ref.Get(); c != nullptr && c->IsActiveAndEnabled()) {
            keyScratch_.push_back({c, c->sortOrder, c->GetTransform().AncestryStamp()});
        }
    }
    if (keyScratch_ != orderKeys_) {
        orderKeys_ = keyScratch_;
        orderedCanvases_ = CanvasesInOrder();
    }
    // This refers to the stored list itself, so a later call may change its contents.
    return orderedCanvases_;
}

void UiSystem::AppendTo(RenderFrame& frame) const {
    const IconLibrary& icons = Engine::Current().GetService<IconLibrary>();
    drawScratch_.clear();
    CollectDrawn(drawScratch_);
    for (const UiGraphic* g : drawScratch_) {
        const UiPixelRect rect = g->PixelRect();
        if (const auto* image = dynamic_cast<const Image*>(g)) {
            // A sprite name without an icon adds nothing and falls through to the plain rectangle
            // below, as do an empty name and a fill of 0.
            if (!image->sprite.empty() && image->FillAmount() > 0.0f &&
                icons.AppendTo(frame, image->sprite, rect, image->color)) {
                continue;
            }
            UiItem& item = frame.AddImage(rect.min, rect.Size(), image->color, image->FillAmount(),
                                          image->fillDirection);
            // The radius is in canvas units and needs the scale: 8 units at scale 2 become 16
            // pixels.
            item.cornerRadius = image->cornerRadius * UiRect::ScaleOf(g->GetGameObject()).y;
        } else if (const auto* text = dynamic_cast<const Text*>(g)) {
            UiItem& item = frame.AddText(text->text, rect.min, rect.Size(), text->PixelFontSize(),
                                         text->color, text->alignment);
            item.bold = text->bold;
        }
    }
}

std::vector<UiSelectable*> UiSystem::FindPressables(const GameObject& root, bool includeInactive) {
    std::vector<UiSelectable*> out;
    // This searches the tree under the root, not the registered list, since disabled widgets have
    // left that list.
    root.GetComponentsInChildren(out, includeInactive);
    return out;
}

void UiSystem::AddPressable(UiSelectable& pressable) {
    AddOnce(pressables_, pressable);
}

void UiSystem::RemovePressable(UiSelectable& pressable) {
    RemoveWithGone(pressables_, pressable);
}

std::vector<UiSelectable*> UiSystem::InSceneOrder(std::vector<UiSelectable*> candidates) {
    struct Entry {
        UiSelectable* pressable;
        std::vector<std::size_t> key;
    };
    const std::vector<Scene*> scenes = Engine::Current().Scenes().AllForSearch();
    std::vector<Entry> entries;
    for (UiSelectable* s : candidates) {
        const GameObject& object = s->GetGameObject();
        // Widgets that are not active, or whose scene is not among those searched, are dropped
        // before a key is built.
        if (!s->IsActiveAndEnabled() ||
            std::find(scenes.begin(), scenes.end(), object.GetScene()) == scenes.end()) {
            continue;
        }
        std::vector<std::size_t> key = HierarchyKey(object);
        const auto& components = object.Components();
        // Widgets on the same object share a hierarchy key, so the component's index is added to
        // tell them apart.
        key.push_back(
            static_cast<std::size_t>(std::find_if(components.begin(), components.end(),
                                                  [s](const auto& c) { return c.get() == s; }) -
                                     components.begin()));
        entries.push_back({s, std::move(key)});
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.key < b.key; });
    std::vector<UiSelectable*> out;
    for (const Entry& e : entries) {
        out.push_back(e.pressable);
    }
    return out;
}

std::vector<UiSelectable*> UiSystem::ActivePressables() const {
    std::vector<UiSelectable*> all;
    for (const Ref<UiSelectable>& ref : pressables_) {
        if (UiSelectable* s = ref.Get()) {
            all.push_back(s);
        }
    }
    return InSceneOrder(std::move(all));
}

UiSelectable* UiSystem::FindActivePressable(std::string_view objectName) const {
    std::vector<UiSelectable*> named;
    for (const Ref<UiSelectable>& ref : pressables_) {
        // Filtering by name first means that keys are built only for the matches.
        if (UiSelectable* s = ref.Get(); s != nullptr && s->GetGameObject().Name() == objectName) {
            named.push_back(s);
        }
    }
    const std::vector<UiSelectable*> ordered = InSceneOrder(std::move(named));
    // When several active widgets share the name, the first in scene order wins; with none, the
    // result is nullptr.
    return ordered.empty() ? nullptr : ordered.front();
}

}  // namespace cf

#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/engine/Engine.h"
#include "platform/scene/UiPixelRect.h"

namespace cf {

class Canvas;
class GameObject;
class UiGraphic;
class UiSelectable;
struct RenderFrame;

/// The UI's pointer side: which graphics are under a pixel, which widget a press reaches, and
/// the order the UI draws in (canvases by sort order, then hierarchy order; inside a canvas,
/// parents before children and later siblings on top).
///
/// A tap clicks on release: the widget under the pointer when it went down must still be the
/// one under it when it comes up (a finger can slide off to cancel). A down and an up in the
/// same frame click at once. A canvas holding its presses (`Canvas::HoldPresses`) catches the
/// press but gives it to no widget. For a moment after a click its widget's place stays UI, so
/// a quick second tap there is part of the first, not a tap on what the click revealed.
class UiSystem : public EngineSystem {
public:
    /// How long a click's place keeps catching presses, in unscaled seconds.
    static constexpr float kDoubleTapSeconds = 0.3f;

    /// Whether a raycast-target graphic of an active canvas that catches the pointer, or the
    /// place of a click just made, is under the pixel.
    bool IsPointerOverUi(glm::vec2 pixel) const;
    /// The same at the current pointer (the first touch on a phone).
    bool IsPointerOverUi() const;
    /// The raycast-target graphics under the pixel, top-most first.
    std::vector<UiGraphic*> RaycastAll(glm::vec2 pixel) const;
    /// The button or toggle a press at the pixel reaches: the nearest one on or above the
    /// top-most graphic there. Nothing when that graphic belongs to none, even if a widget
    /// lies underneath it, or when its canvas holds its presses.
    UiSelectable* PressTarget(glm::vec2 pixel) const;
    /// Presses the target at the pixel now; returns it, or nullptr when there was none.
    UiSelectable* Press(glm::vec2 pixel);

    /// Every enabled graphic on the active canvases, bottom first.
    std::vector<UiGraphic*> GraphicsInDrawOrder() const;
    /// Adds the images and texts, bottom first, to a frame's UI list.
    void AppendTo(RenderFrame& frame) const;

    /// Every button and toggle on `root` and below it.
    static std::vector<UiSelectable*> FindPressables(const GameObject& root, bool includeInactive);
    /// Every active, enabled button and toggle in the loaded scenes, in scene then hierarchy
    /// order: what a press by name can reach.
    std::vector<UiSelectable*> ActivePressables() const;
    /// The first of `ActivePressables` whose object has this name; nullptr when none. Reads
    /// the enabled widgets only, not the scene.
    UiSelectable* FindActivePressable(std::string_view objectName) const;

    /// Picks the widget this frame's pointer press is aimed at.
    void BeginFrame() override;
    /// Turns the release over the same widget into a click.
    void Update() override;

private:
    friend class Canvas;
    friend class UiSelectable;
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void AddPressable(UiSelectable& pressable);
    void RemovePressable(UiSelectable& pressable);
    /// The enabled widgets among `candidates`, in scene then hierarchy order.
    static std::vector<UiSelectable*> InSceneOrder(std::vector<UiSelectable*> candidates);
    /// Appends the graphics of the live canvases, bottom first; with `pointerOnly`, of those
    /// that catch the pointer.
    void CollectDrawn(std::vector<UiGraphic*>& out, bool pointerOnly = false) const;
    /// A click's place, still catching presses.
    bool InClickedPlace(glm::vec2 pixel) const;
    /// A pointer's click: presses the widget and keeps its place for a moment.
    void Click(UiSelectable& widget);
    std::vector<Canvas*> CanvasesInOrder() const;
    /// The live canvases in draw order, sorted again only when a canvas comes, goes, changes
    /// its sort order or moves in the hierarchy.
    const std::vector<Canvas*>& CachedCanvasOrder() const;

    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<UiSelectable>> pressables_;
    struct CanvasKey {
        const Canvas* canvas = nullptr;
        int sortOrder = 0;
        std::uint64_t ancestry = 0;
        bool operator==(const CanvasKey&) const = default;
    };
    mutable std::vector<CanvasKey> orderKeys_;
    mutable std::vector<CanvasKey> keyScratch_;
    mutable std::vector<Canvas*> orderedCanvases_;
    mutable std::vector<UiGraphic*> drawScratch_;
    mutable std::vector<UiGraphic*> raycastScratch_;
    Ref<UiSelectable> pressed_;
    UiPixelRect clickedPlace_{};
    float clickedPlaceUntil_ = -1.0f;
};

/// The current engine's UI system, made on first use.
inline UiSystem& Ui() {
    return Engine::Current().GetService<UiSystem>();
}

}  // namespace cf

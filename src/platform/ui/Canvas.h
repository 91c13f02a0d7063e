#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

#include "platform/scene/Component.h"

namespace cf {

/// How canvas units map to pixels.
enum class CanvasScaleMode {
    /// One canvas unit is one pixel.
    ConstantPixelSize,
    /// Canvas units follow the screen's size against the reference resolution.
    ScaleWithScreenSize,
    /// The whole reference box stays on screen at any aspect: pixels per unit follow the
    /// smaller of the two ratios, and the spare length on the other axis widens the canvas.
    Expand,
};

/// The root of one UI screen. Its rect is the screen's safe area (clear of notches and rounded
/// corners); it turns the canvas units of the rects below it into pixels. Canvases draw by
/// `sortOrder` (higher on top), then in hierarchy order; a canvas nested in another draws as a
/// layer of its own.
class Canvas final : public Component {
public:
    int sortOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    /// The screen size the layout was authored for, in canvas units.
    glm::vec2 referenceResolution{540.0f, 960.0f};
    /// Expand only: the box kept whole instead on a screen wider than tall, where the rects below
    /// take their wide placements (`UiRect::wide`); zero keeps `referenceResolution` at every
    /// shape.
    glm::vec2 wideResolution{0.0f};
    /// ScaleWithScreenSize only: 0 follows the screen's width, 1 its height, between blends
    /// the two on a log scale.
    float matchWidthOrHeight = 0.5f;
    /// Whether the pointer finds the canvas at all; off, a press goes to what lies below.
    bool catchesPointer = true;

    Canvas();
    ~Canvas() override;

    /// Moves whenever a canvas is made or goes.
    static std::uint64_t Revision();

    /// Pixels per canvas unit on the current screen.
    float ScaleFactor() const;
    /// Pixels per canvas unit for a screen size; 1 for a screen of no size.
    float ScaleFactorFor(glm::vec2 screenSize) const;
    /// Pixels per unit that keep a `reference` box whole on a `screenSize` (the Expand mode).
    static float FitScale(glm::vec2 screenSize, glm::vec2 reference);
    /// Pixels per unit of what is drawn in the world outside any canvas (a tile's name, a
    /// piece's count): those of a canvas that keeps the default boxes whole, 540 x 960 or, on a
    /// landscape screen, 960 x 540, so such labels read like the screens' own texts.
    static float WorldScale(glm::vec2 screenSize);
    /// Whether a screen of this size lays the canvas out in its wide box.
    bool IsWideFor(glm::vec2 screenSize) const;
    /// Whether a screen of this size is laid out in landscape by canvases that have a wide box.
    static bool IsLandscape(glm::vec2 screenSize) { return screenSize.x > screenSize.y; }

    /// Presses that begin in the next `seconds` of unscaled time reach none of its widgets;
    /// they still land on the canvas, so nothing below takes them either.
    void HoldPresses(float seconds);
    bool TakesPresses() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float pressesFrom_ = 0.0f;
};

}  // namespace cf

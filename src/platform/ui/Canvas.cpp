#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/scene/Input.h"
#include "platform/ui/UiSystem.h"

namespace cf {

namespace {
// Starts at 1 so that a graphic's cache, which starts at 0, is filled at its first question.
std::uint64_t g_revision = 1;
}  // namespace

Canvas::Canvas() {
    ++g_revision;
}

Canvas::~Canvas() {
    ++g_revision;
}

std::uint64_t Canvas::Revision() {
    return g_revision;
}

void Canvas::HoldPresses(float seconds) {
    pressesFrom_ = Engine::Current().GetTime().UnscaledTime() + seconds;
}

bool Canvas::TakesPresses() const {
    return Engine::Current().GetTime().UnscaledTime() >= pressesFrom_;
}

float Canvas::ScaleFactor() const {
    return ScaleFactorFor(glm::vec2(Engine::Current().GetInput().ScreenSize()));
}

float Canvas::ScaleFactorFor(glm::vec2 screenSize) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize || screenSize.x <= 0.0f ||
        screenSize.y <= 0.0f || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    if (scaleMode == CanvasScaleMode::Expand) {
        return FitScale(screenSize, IsWideFor(screenSize) ? wideResolution : referenceResolution);
    }
    // Blending in log space keeps a 2x wider and 2x taller screen symmetric around the middle.
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float Canvas::FitScale(glm::vec2 screenSize, glm::vec2 reference) {
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f || reference.x <= 0.0f ||
        reference.y <= 0.0f) {
        return 1.0f;
    }
    return std::min(screenSize.x / reference.x, screenSize.y / reference.y);
}

float Canvas::WorldScale(glm::vec2 screenSize) {
    return FitScale(screenSize, IsLandscape(screenSize) ? glm::vec2(960.0f, 540.0f)
                                                        : glm::vec2(540.0f, 960.0f));
}

bool Canvas::IsWideFor(glm::vec2 screenSize) const {
    return scaleMode == CanvasScaleMode::Expand && wideResolution.x > 0.0f &&
           wideResolution.y > 0.0f && IsLandscape(screenSize);
}

void Canvas::OnEnable() {
    Ui().AddCanvas(*this);
}

void Canvas::OnDisable() {
    Ui().RemoveCanvas(*this);
}

}  // namespace cf

#include "worldmap/FieldFraming.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Input.h"
#include "platform/scene/VirtualCamera.h"
#include "platform/ui/Canvas.h"

namespace cf {
namespace {

/// The shift along one screen axis that puts every corner between `low` and `high` (view
/// tangents scaled by depth), or nothing when no shift does.
struct Fit {
    bool ok = false;
    float shift = 0.0f;
};

Fit FitAxis(const std::array<float, 8>& along, const std::array<float, 8>& depth, float low,
            float high) {
    float least = -1e30f;
    float most = 1e30f;
    for (std::size_t i = 0; i < along.size(); ++i) {
        least = std::max(least, along[i] - high * depth[i]);
        most = std::min(most, along[i] - low * depth[i]);
    }
    return {least <= most, 0.5f * (least + most)};
}

}  // namespace

void FieldFraming::OnStart() {
    const Input& input = Engine::Current().GetInput();
    Frame(glm::vec2(input.ScreenSize()), input.SafeInsets());
}

void FieldFraming::OnUpdate() {
    const Input& input = Engine::Current().GetInput();
    const glm::vec2 size(input.ScreenSize());
    if (size != framedFor_ || input.SafeInsets() != framedInsets_) {
        Frame(size, input.SafeInsets());
    }
}

void FieldFraming::Frame(glm::vec2 screenSize, glm::vec4 insets) {
    framedFor_ = screenSize;
    framedInsets_ = insets;
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) {
        return;
    }
    Transform& t = GetTransform();
    const glm::vec3 forward = t.Forward();
    const glm::vec3 right = t.Right();
    const glm::vec3 up = t.Up();
    const VirtualCamera* view = GetGameObject().GetComponent<VirtualCamera>();
    const float tanY = std::tan(glm::radians((view != nullptr ? view->fieldOfView : 60.0f) * 0.5f));
    const float tanX = tanY * screenSize.x / screenSize.y;

    // The clear part of the screen as tangents of the view: the safe area less the reserves
    // and margins, which scale with the screens' canvas (laid out in the safe area), so the
    // field meets the HUD at every size.
    const glm::vec2 safe{screenSize.x - insets.x - insets.z, screenSize.y - insets.y - insets.w};
    const bool wide = settings_.wideLayoutBox.x > 0.0f && settings_.wideLayoutBox.y > 0.0f &&
                      Canvas::IsLandscape(safe);
    const float unit = Canvas::FitScale(safe, wide ? settings_.wideLayoutBox : settings_.layoutBox);
    const float topReserve = wide ? settings_.wideTopReserve : settings_.topReserve;
    const float bottomReserve = wide ? settings_.wideBottomReserve : settings_.bottomReserve;
    const float margin = settings_.margin * unit;
    const float leftEdge = insets.x + margin;
    const float rightEdge = insets.z + margin;
    const float topEdge = insets.y + (topReserve + settings_.margin) * unit;
    const float bottomEdge = insets.w + (bottomReserve + settings_.margin) * unit;
    const float xLow = (2.0f * leftEdge / screenSize.x - 1.0f) * tanX;
    const float xHigh = (1.0f - 2.0f * rightEdge / screenSize.x) * tanX;
    const float yLow = (2.0f * bottomEdge / screenSize.y - 1.0f) * tanY;
    const float yHigh = (1.0f - 2.0f * topEdge / screenSize.y) * tanY;
    if (xLow >= xHigh || yLow >= yHigh) {
        return;
    }

    const glm::vec3 centre = 0.5f * (settings_.boxMin + settings_.boxMax);
    std::array<float, 8> alongX{};
    std::array<float, 8> alongY{};
    std::array<float, 8> depth{};
    std::array<float, 8> offset{};
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner{(i & 1) != 0 ? settings_.boxMax.x : settings_.boxMin.x,
                               (i & 2) != 0 ? settings_.boxMax.y : settings_.boxMin.y,
                               (i & 4) != 0 ? settings_.boxMax.z : settings_.boxMin.z};
        const glm::vec3 v = corner - centre;
        alongX[static_cast<std::size_t>(i)] = glm::dot(v, right);
        alongY[static_cast<std::size_t>(i)] = glm::dot(v, up);
        offset[static_cast<std::size_t>(i)] = glm::dot(v, forward);
    }
    // A farther view only shrinks the box on screen, so the nearest distance that fits is
    // found by halving.
    const auto fits = [&](float distance, Fit& x, Fit& y) {
        for (std::size_t i = 0; i < depth.size(); ++i) {
            depth[i] = offset[i] + distance;
            if (depth[i] <= 0.0f) {
                return false;
            }
        }
        x = FitAxis(alongX, depth, xLow, xHigh);
        y = FitAxis(alongY, depth, yLow, yHigh);
        return x.ok && y.ok;
    };
    const float size = glm::length(settings_.boxMax - settings_.boxMin) + 1.0f;
    float near = 0.0f;
    float far = size * 50.0f;
    Fit x;
    Fit y;
    if (!fits(far, x, y)) {
        return;
    }
    for (int step = 0; step < 40; ++step) {
        const float mid = 0.5f * (near + far);
        if (fits(mid, x, y)) {
            far = mid;
        } else {
            near = mid;
        }
    }
    fits(far, x, y);
    t.SetPosition(centre - forward * far + right * x.shift + up * y.shift);
}

}  // namespace cf

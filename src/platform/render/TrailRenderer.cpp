#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/engine/Engine.h"
#include "platform/render/RenderRegistry.h"
#include "platform/scene/GameObject.h"

namespace cf {

void TrailRenderer::Clear() {
    points_.clear();
    head_ = 0;
    started_ = false;
}

void TrailRenderer::Follow(GameObject* target) {
    follows_ = target;
}

GameObject* TrailRenderer::Follows() const {
    return follows_.Get();
}

glm::vec4 TrailRenderer::DrawColor() const {
    const glm::vec4 base = material_ != nullptr ? material_->MainColor() : glm::vec4(1.0f);
    return base * colorTint;
}

void TrailRenderer::AppendTo(RenderFrame& frame) const {
    if (Points().size() < 2) {
        return;
    }
    std::vector<glm::vec3> positions;
    positions.reserve(Points().size());
    for (const TrailPoint& p : Points()) {
        positions.push_back(p.position);
    }
    Trail& trail = frame.AddTrail(positions);
    trail.width = width;
    trail.color = DrawColor();
}

void TrailRenderer::Advance(float now) {
    const GameObject* target = follows_.Get();
    const glm::vec3 position =
        target != nullptr ? target->GetTransform().Position() : GetTransform().Position();
    if (!started_ || glm::distance(position, lastPosition_) > 0.0f) {
        lastMoveTime_ = now;
    }
    lastPosition_ = position;
    started_ = true;
    // Points are recorded in time order, so the faded ones are at the front.
    while (head_ < points_.size() && now - points_[head_].time > time) {
        ++head_;
    }
    if (head_ == points_.size()) {
        points_.clear();
        head_ = 0;
    }
    if (emitting && (head_ == points_.size() ||
                     glm::distance(points_.back().position, position) >= minVertexDistance)) {
        if (points_.size() == points_.capacity() && head_ > 0) {
            points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(head_));
            head_ = 0;
        }
        points_.push_back({position, now});
        room_.Set({.trails = 1, .trailPoints = points_.capacity()});
    }
    if (autoDestruct && now - lastMoveTime_ > time && Points().size() <= 1 &&
        !GetGameObject().IsPendingDestroy()) {
        Destroy(&GetGameObject());
    }
}

void TrailRenderer::OnEnable() {
    started_ = false;
    // A streak's points at sixty frames a second, so that a pooled trail never grows in play.
    points_.reserve(static_cast<std::size_t>(std::max(time, 0.0f) * 60.0f) + 2);
    room_.Set({.trails = 1, .trailPoints = points_.capacity()});
    Engine::Current().Renderers().Enabled(*this);
}

}  // namespace cf

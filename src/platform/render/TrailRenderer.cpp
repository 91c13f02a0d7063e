#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/engine/Engine.h"
#include "platform/render/RenderRegistry.h"
#include "platform/scene/GameObject.h"

namespace cf {

void TrailRenderer::Clear() {
    first_ = 0;
    count_ = 0;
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
    if (count_ < 2) {
        return;
    }
    Trail& trail = frame.trails.emplace_back();
    trail.firstPoint = static_cast<int>(frame.trailPoints.size());
    trail.pointCount = static_cast<int>(count_);
    trail.width = width;
    trail.color = DrawColor();
    // Straight into the frame's points, the ring's two runs one after the other.
    const std::size_t at = frame.trailPoints.size();
    frame.trailPoints.resize(at + count_);
    glm::vec3* out = frame.trailPoints.data() + at;
    const std::size_t end = first_ + count_;
    const std::size_t wrapped = end > ring_.size() ? end - ring_.size() : 0;
    for (std::size_t i = first_; i < end - wrapped; ++i) {
        *out++ = ring_[i].position;
    }
    for (std::size_t i = 0; i < wrapped; ++i) {
        *out++ = ring_[i].position;
    }
}

void TrailRenderer::Resize(std::size_t size) {
    std::vector<Point> ring(size);
    for (std::size_t i = 0; i < count_; ++i) {
        ring[i] = ring_[Slot(i)];
    }
    ring_ = std::move(ring);
    first_ = 0;
    room_.Set({.trails = 1, .trailPoints = ring_.size()});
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
    while (count_ > 0 && now - ring_[first_].time > time) {
        first_ = Slot(1);
        --count_;
    }
    if (count_ == 0) {
        first_ = 0;
    }
    if (emitting && (count_ == 0 || glm::distance(newest_, position) >= minVertexDistance)) {
        if (count_ == ring_.size()) {
            // More points than a streak at sixty frames a second.
            Resize(2 * ring_.size() + 2);
        }
        ring_[Slot(count_)] = {position, now};
        ++count_;
        newest_ = position;
    }
    if (autoDestruct && now - lastMoveTime_ > time && count_ <= 1 &&
        !GetGameObject().IsPendingDestroy()) {
        Destroy(&GetGameObject());
    }
}

void TrailRenderer::OnEnable() {
    started_ = false;
    // A streak's points at sixty frames a second, so that a pooled trail never grows in play.
    const std::size_t streak = static_cast<std::size_t>(std::max(time, 0.0f) * 60.0f) + 2;
    if (ring_.size() < streak) {
        Resize(streak);
    }
    Engine::Current().Renderers().Enabled(*this);
}

}  // namespace cf

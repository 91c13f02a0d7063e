#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/engine/Engine.h"
#include "platform/render/RenderRegistry.h"
#include "platform/scene/GameObject.h"

namespace cf {

void TrailRenderer::Clear() {
    positions_.clear();
    times_.clear();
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
    if (Positions().size() < 2) {
        return;
    }
    Trail& trail = frame.AddTrail(Positions());
    trail.width = width;
    trail.color = DrawColor();
}

void TrailRenderer::MakeRoomAtEnd() {
    if (positions_.size() < positions_.capacity()) {
        return;
    }
    if (head_ > 0) {
        const auto faded = static_cast<std::ptrdiff_t>(head_);
        positions_.erase(positions_.begin(), positions_.begin() + faded);
        times_.erase(times_.begin(), times_.begin() + faded);
        head_ = 0;
        return;
    }
    // More points than a streak at sixty frames a second: the storage grows, as does the
    // frame's room for it.
    positions_.reserve(2 * positions_.capacity() + 2);
    times_.reserve(positions_.capacity());
    room_.Set({.trails = 1, .trailPoints = positions_.capacity()});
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
    const std::size_t end = times_.size();
    while (head_ < end && now - times_[head_] > time) {
        ++head_;
    }
    if (head_ == end) {
        positions_.clear();
        times_.clear();
        head_ = 0;
    }
    if (emitting &&
        (head_ == positions_.size() || glm::distance(newest_, position) >= minVertexDistance)) {
        MakeRoomAtEnd();
        positions_.push_back(position);
        times_.push_back(now);
        newest_ = position;
    }
    if (autoDestruct && now - lastMoveTime_ > time && Positions().size() <= 1 &&
        !GetGameObject().IsPendingDestroy()) {
        Destroy(&GetGameObject());
    }
}

void TrailRenderer::OnEnable() {
    started_ = false;
    // Twice a streak's points at sixty frames a second, so that a pooled trail never grows in
    // play and slides its points back rarely.
    const std::size_t streak = static_cast<std::size_t>(std::max(time, 0.0f) * 60.0f) + 2;
    positions_.reserve(2 * streak);
    times_.reserve(positions_.capacity());
    room_.Set({.trails = 1, .trailPoints = positions_.capacity()});
    Engine::Current().Renderers().Enabled(*this);
}

}  // namespace cf

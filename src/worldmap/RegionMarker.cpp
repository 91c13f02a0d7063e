#include "worldmap/RegionMarker.h"

#include <cmath>
#include <numbers>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

namespace cf {

void RegionMarker::OnStart() {
    restScale_ = GetTransform().LocalScale();
    restPosition_ = GetTransform().LocalPosition();
}

void RegionMarker::OnUpdate() {
    const float phase = 2.0f * std::numbers::pi_v<float> *
                        std::fmod(Engine::Current().GetTime().UnscaledTime(), kPeriod) / kPeriod;
    const float breath = 0.5f - 0.5f * std::cos(phase);
    Transform& t = GetTransform();
    t.SetLocalScale(restScale_ * glm::vec3(1.0f + kSwell * breath, 1.0f, 1.0f + kSwell * breath));
    t.SetLocalPosition(restPosition_ + glm::vec3(0.0f, kBob * breath, 0.0f));
}

}  // namespace cf

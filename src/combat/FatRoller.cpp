#include "combat/FatRoller.h"

#include "arena/CubeGameplayManager.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

namespace cf {

void FatRoller::OnHit() {
    if (TotalLife() <= TotalLifetime()) {
        return;
    }
    Splat();
    GetGameObject().SetActive(false);
    Destroy(&GetGameObject());
}

void FatRoller::OnLanding() {
    CubeGameplayManager* arena = CubeGameplayManager::Instance();
    if (arena == nullptr) {
        return;
    }
    glm::vec3 centre = GetTransform().Position() + GetTransform().Forward() * kLandingReach;
    // The forward reach can carry height with it, so y is flattened to put the disc at ground
    // level.
    centre.y = 0.0f;
    arena->ExplodeGround(centre, kLandingSize, false, false);
}

bool FatRoller::OnAnimationEvent(std::string_view name) {
    if (name == "OnLanding") {
        OnLanding();
        return true;
    }
    return false;
}

}  // namespace cf

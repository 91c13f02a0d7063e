#include "combat/AttackingZombie.h"

#include "arena/CubeGameplayManager.h"
#include "platform/scene/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace cf {

void AttackingZombie::OnLand() {
    PaintAround();
}

void AttackingZombie::OnKill() {
    PaintAround();
}

void AttackingZombie::Fall() {
    if (Animator* animator = GetGameObject().GetComponent<Animator>()) {
        animator->SetTrigger("Kill");
    } else {
        PaintAround();
    }
}

void AttackingZombie::PaintAround() {
    if (CubeGameplayManager* arena = CubeGameplayManager::Instance()) {
        arena->ExplodeGround(GetTransform().Position(), kPaintSize, false, false);
    }
}

bool AttackingZombie::OnAnimationEvent(std::string_view name) {
    if (name == "OnLand") {
        OnLand();
        return true;
    }
    if (name == "OnKill") {
        OnKill();
        return true;
    }
    return false;
}

}  // namespace cf

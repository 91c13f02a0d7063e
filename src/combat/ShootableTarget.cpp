#include "combat/ShootableTarget.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "arena/CubeGameplayManager.h"
#include "arena/GraphicsController.h"
#include "combat/Projectile.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace cf {

ShootableTarget::ShootableTarget(ShootableTargetSettings settings, ShootableTargetParts parts)
    : reference_(std::move(settings.gameplayPlayerReference)),
      maxHealth_(settings.maxHealth),
      parts_(std::move(parts)) {}

GraphicsController* ShootableTarget::Graphics() const {
    return parts_.graphicsController.Get();
}

void ShootableTarget::SetCurrentHealth(float value) {
    // The inner max keeps the upper bound from dropping below the lower one, which std::clamp does
    // not allow.
    currentHealth_ = std::clamp(value, 0.0f, std::max(0.0f, maxHealth_));
    if (Text* label = parts_.displayNumber.Get()) {
        // Rounds down, so 2.9 shows as 2.
        label->text = std::to_string(static_cast<long long>(std::floor(currentHealth_)));
    }
}

void ShootableTarget::OnTriggerEnter(Collider& other) {
    if (!canTakeDamage_ || currentHealth_ <= 0.0f ||
        other.GetGameObject().GetComponent<Projectile>() == nullptr) {
        return;
    }
    SetCurrentHealth(currentHealth_ - 1.0f);
    if (currentHealth_ <= 0.0f) {
        Fall();
    }
}

void ShootableTarget::Fall() {
    if (CubeGameplayManager* arena = CubeGameplayManager::Instance()) {
        arena->ExplodeGround(GetTransform().Position(), kFallPaintSize, false, false);
    }
    Destroy(&GetGameObject());
}

void ShootableTarget::InvokeReferenceChange(ShootableTarget* target,
                                            const PlayerReferencePtr& reference) {
    if (OnReferenceChanged.Count() > 0) {
        OnReferenceChanged.Raise(target, reference);
    }
}

}  // namespace cf

/*
 * Queues a sound and paints a disc at its own position when triggered, skipping either step on its
 * own when its manager is absent.
 */
#include "combat/BombPowerup.h"

#include "arena/CubeGameplayManager.h"
#include "feedback/AudioManager.h"
#include "platform/scene/Transform.h"

namespace cf {

BombPowerup::BombPowerup(BombSettings settings, PowerupParts parts)
    : Powerup(settings.powerup, std::move(parts)), totalDistance_(settings.totalDistance) {}

bool BombPowerup::TryTriggerThis(Projectile& /*projectile*/) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->AddSoundToQueue("Powerup");
    }
    if (CubeGameplayManager* arena = CubeGameplayManager::Instance()) {
        arena->ExplodeGround(GetTransform().Position(), totalDistance_, false, false);
    }
    // Reports success even if neither manager was there.
    return true;
}

}  // namespace cf

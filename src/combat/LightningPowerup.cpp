#include "combat/LightningPowerup.h"

#include "feedback/AudioManager.h"
#include "platform/scene/Transform.h"

namespace cf {

LightningPowerup::LightningPowerup(PowerupSettings settings, PowerupParts parts)
    : Powerup(settings, std::move(parts)) {}

bool LightningPowerup::TryTriggerThis(Projectile& /*projectile*/) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->AddSoundToQueue("Powerup");
    }
    return true;
}

}  // namespace cf

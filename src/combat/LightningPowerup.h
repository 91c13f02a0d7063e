#pragma once

#include "combat/Powerup.h"

namespace cf {

/// A flash and a sound: all it shows is the common burst and vanish.
class LightningPowerup : public Powerup {
public:
    explicit LightningPowerup(PowerupSettings settings = {}, PowerupParts parts = {});

    bool TryTriggerThis(Projectile& projectile) override;
};

}  // namespace cf

#pragma once

#include "combat/Powerup.h"

namespace cf {

/// Authored values of a bomb.
struct BombSettings {
    PowerupSettings powerup;
    /// Radius of the painted disc.
    float totalDistance = 6.0f;
};

/// Paints a large disc around itself when set off.
class BombPowerup : public Powerup {
public:
    explicit BombPowerup(BombSettings settings = {}, PowerupParts parts = {});

    bool TryTriggerThis(Projectile& projectile) override;
    float TotalDistance() const { return totalDistance_; }

private:
    float totalDistance_;
};

}  // namespace cf

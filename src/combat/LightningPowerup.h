#pragma once

#include "combat/Powerup.h"

namespace cf {

/// A flash and a sound, and strikes: each paints a disc round an unowned cube anywhere on the
/// field, so that the pickup reaches where the shot that took it never would.
class LightningPowerup : public Powerup {
public:
    static constexpr int kStrikes = 3;
    static constexpr float kStrikeSize = 2.5f;

    explicit LightningPowerup(PowerupSettings settings = {}, PowerupParts parts = {});

    bool TryTriggerThis(Projectile& projectile) override;
};

}  // namespace cf

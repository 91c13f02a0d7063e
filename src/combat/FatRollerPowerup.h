#pragma once

#include "combat/Powerup.h"
#include "platform/scene/Template.h"

namespace cf {

/// Authored values of a roller powerup.
struct FatRollerPowerupSettings {
    PowerupSettings powerup;
    /// A template carrying a `FatRoller`; its root's height is where rollers start.
    Template fatRollerTemplate;
};

/// Sends a wide roller off along the triggering projectile's path.
class FatRollerPowerup : public Powerup {
public:
    explicit FatRollerPowerup(FatRollerPowerupSettings settings = {}, PowerupParts parts = {});

    bool TryTriggerThis(Projectile& projectile) override;

private:
    Template fatRollerTemplate_;
};

}  // namespace cf

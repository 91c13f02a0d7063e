#pragma once

#include "platform/scene/Template.h"

namespace cf {

// One builder per powerup kind, each a trigger volume on the ground that a projectile flying
// through sets off, and the roller that the roller powerup sends off.
Template BombTemplate();
Template RollerPowerupTemplate();
Template LightningTemplate();
Template MultiplierTemplate(int multiplyValue);
Template TimedMultiplierTemplate(int multiplyValue);
Template MultiShooterTemplate();

/// The wide roller a roller powerup sends off: a fat projectile whose landing paints.
Template MakeFatRollerTemplate();

}  // namespace cf

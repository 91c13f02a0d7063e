#pragma once

#include "platform/scene/Template.h"

namespace cf {

// One builder per piece kind, which `MakePieceTemplate` picks from, and the projectiles the
// roller and the launcher send off.
Template BombTemplate();
Template RollerPowerupTemplate();
Template LightningTemplate();
Template MultiplierTemplate(int multiplyValue);
Template TimedMultiplierTemplate(int multiplyValue);
Template MultiShooterTemplate();
Template RocketLauncherTemplate(float interval);
Template PlaneTemplate();
Template PowerCubeTemplate(int hits);
Template TargetTemplate(float maxHealth);
Template LandingAttackerTemplate(float maxHealth);

/// The wide roller a roller powerup sends off: a fat projectile whose landing paints.
Template MakeFatRollerTemplate();
/// The rocket a launcher lobs: nose, body, fins and a looping exhaust.
Template MakeRocketTemplate();

}  // namespace cf

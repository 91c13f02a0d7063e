#pragma once

#include <memory>
#include <string_view>

namespace cf {

struct AnimatorController;

/// A powerup's controller: a looping "Idle", and "Vanish" on the trigger "Vanish", ending in
/// "OnAnimationCompleted". With `withActiveWindow`, a looping "Active" while the bool "Active"
/// is true.
std::shared_ptr<const AnimatorController> MakePowerupAnimatorController(bool withActiveWindow);
/// A short "Bloop" (or `trigger`) pulse from a looping "Idle".
std::shared_ptr<const AnimatorController> MakePulseAnimatorController(std::string_view trigger);
/// The multi-shooter's head: a "Rotating" loop once the bool "Rotating" is set, and a "Bloop"
/// pulse on its own layer.
std::shared_ptr<const AnimatorController> MakeMultiShooterAnimatorController();
/// The roller's "Landing", ending in "OnLanding", then a looping "Rolling".
std::shared_ptr<const AnimatorController> MakeRollerAnimatorController();
/// The attacker's "Landing", ending in "OnLand", a looping "Idle", and "Death" on the trigger
/// "Kill", ending in "OnKill".
std::shared_ptr<const AnimatorController> MakeLandingAttackerAnimatorController();

}  // namespace cf

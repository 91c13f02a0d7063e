#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/scene/Template.h"

namespace cf {

struct AnimatorController;

/// The pieces a level's author can place in an arena besides turrets.
enum class PieceKind {
    Bomb,
    Roller,
    Lightning,
    Multiplier,
    MultiShooter,
    TimedMultiplier,
    RocketLauncher,
    Plane,
    PowerCube,
    Target,
    LandingAttacker,
};

/// Authored numbers of a placed piece; each kind reads only its own.
struct PieceOptions {
    /// Copies a multiplier or timed multiplier makes.
    int multiplyValue = 2;
    /// Hits a power cube takes.
    int hits = 3;
    /// Health of a target or landing attacker, shown full at the start.
    float maxHealth = 10.0f;
    /// Seconds between a launcher's rockets.
    float rocketInterval = 4.0f;
};

/// The name of a kind in level files: "bomb", "roller", "lightning", "multiplier",
/// "multiShooter", "timedMultiplier", "rocketLauncher", "plane", "powerCube", "target",
/// "landingAttacker".
std::string_view PieceKindName(PieceKind kind);
/// The kind a level file names; none for an unknown name.
std::optional<PieceKind> PieceKindFromName(std::string_view name);

/// A piece standing on the ground at its root: pickups are trigger volumes a projectile flies
/// through, the power cube is a wall projectiles bounce off. A plane flies along its forward
/// axis from wherever it is placed.
Template MakePieceTemplate(PieceKind kind, const PieceOptions& options = {});

/// A pickup's controller: a looping "Idle", and "Vanish" on the trigger "Vanish", ending in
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

/// The wide roller a roller pickup sends off: a fat projectile whose landing paints.
Template MakeFatRollerTemplate();
/// The rocket a launcher lobs: nose, body, fins and a looping exhaust.
Template MakeRocketTemplate();

}  // namespace cf

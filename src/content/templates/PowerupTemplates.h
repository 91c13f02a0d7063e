#pragma once

#include <optional>
#include <string_view>

#include "platform/scene/Template.h"

namespace cf {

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

/// A piece standing on the ground at its root: powerups are trigger volumes a projectile flies
/// through, the power cube is a wall projectiles bounce off. A plane flies along its forward
/// axis from wherever it is placed.
Template MakePieceTemplate(PieceKind kind, const PieceOptions& options = {});

}  // namespace cf

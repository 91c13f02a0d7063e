#pragma once

#include <optional>
#include <string_view>

namespace cf {

/// What a level's author can place in an arena besides turrets and cubes: the powerups a
/// projectile sets off (bomb to timed multiplier) and the pieces that shoot or are shot.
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

/// The name of a kind in level files: "bomb", "roller", "lightning", "multiplier",
/// "multiShooter", "timedMultiplier", "rocketLauncher", "plane", "powerCube", "target",
/// "landingAttacker".
std::string_view PieceKindName(PieceKind kind);
/// The kind a level file names; none for an unknown name.
std::optional<PieceKind> PieceKindFromName(std::string_view name);

}  // namespace cf

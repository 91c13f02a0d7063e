#pragma once

namespace cf {

/// What painted a cube out of the unowned colour: the start area the level gives, a turret's
/// shots and bursts, a touch, a placed piece (powerups, rockets, planes, attackers, their
/// shots), or the victory wave.
enum class CaptureSource { Start, Turret, Touch, Piece, Victory };

/// How many kinds `CaptureSource` has, for tallies indexed by it.
inline constexpr int kCaptureSourceCount = 5;

}  // namespace cf

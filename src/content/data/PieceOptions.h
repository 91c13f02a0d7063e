#pragma once

namespace cf {

/// Authored numbers of a placed piece; each kind reads only its own (the level file's keys for
/// them are listed by kind in `ContentKeys.h`).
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

}  // namespace cf

#pragma once

#include <string>
#include <vector>

#include "content/LevelData.h"

namespace cf {

class UpgradeLibrary;

/// Bounds of authored level values, beyond which a level is refused.
struct LevelLimits {
    static constexpr int kMaxColumns = 64;
    static constexpr int kMaxRows = 96;
    static constexpr float kMinCellSize = 0.2f;
    static constexpr float kMaxCellSize = 4.0f;
    static constexpr int kMaxMultiply = 10;
    static constexpr int kMaxHits = 100;
    static constexpr float kMaxHealth = 1000.0f;
    static constexpr float kMinRocketInterval = 0.5f;
    static constexpr float kMaxHeight = 20.0f;
};

/// What a level needs beyond well-formed data: rectangular rows within the limits, something
/// to win, turrets and pieces standing on cubes with values in range, turret templates and
/// upgrade keys that `upgrades` knows, and at least one upgrade set. Appends one line per
/// problem, each naming the level's file, the key or layout cell and what is wrong.
void CheckLevel(const LevelData& level, const UpgradeLibrary& upgrades,
                std::vector<std::string>& problems);

}  // namespace cf

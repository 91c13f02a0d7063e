#pragma once

#include <functional>
#include <span>
#include <string>

#include "economy/BoostData.h"

namespace cf {

class ScriptableTurretUpgrade;
class SettingsStore;
class UpgradeLibrary;

/// Stands a turret boost's turret on the first free peg (the pegs are combat's, handed in).
using PlaceBoostTurret = std::function<void(const ScriptableTurretUpgrade&)>;

/// Whether `boost` was bought for the level under way (`Boost_KEY` until the win).
bool IsBoostBought(SettingsStore& store, const BoostData& boost);

/// Why `boost` would change nothing now, empty when it applies: an upgrade this game lacks, a
/// level upgrade at its maximum, or a turret with no free peg (`pegFree`).
std::string WhyBoostUnavailable(const BoostData& boost, const UpgradeLibrary& upgrades,
                                bool pegFree);

/// Applies `boost` and remembers it bought: a level upgrade rises one level, a turret upgrade
/// goes to `placeTurret`. Sold only while `WhyBoostUnavailable` finds nothing against it.
void BuyBoost(const BoostData& boost, const UpgradeLibrary& upgrades, SettingsStore& store,
              const PlaceBoostTurret& placeTurret);

/// A boost is sold once per level: the win forgets what was bought, and a level boost's extra
/// level with it.
void EndBoosts(std::span<const BoostData> boosts, const UpgradeLibrary& upgrades,
               SettingsStore& store);

}  // namespace cf

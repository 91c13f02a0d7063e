#pragma once

#include <string>

namespace cf {

/// A boost the pre-game screen sells for one level: the upgrade it applies at once (a turret
/// upgrade places its turret on a free peg, a level upgrade rises one level).
struct BoostData {
    std::string key;
    std::string title;
    /// At the first stage; in gems when `gems` is set, else in cash.
    int price = 0;
    bool gems = false;
    /// The share of `price` added for each stage after the first.
    float growth = 0.0f;
    std::string upgrade;
};

/// What `boost` costs on `stage` (the tutorial being the first): its price grows by `growth`
/// of itself each stage up to `lastStage` (a campaign played again costs what its first pass
/// ended at), rounded to 5.
int BoostPriceAt(const BoostData& boost, int stage, int lastStage);

}  // namespace cf

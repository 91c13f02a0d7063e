#pragma once

#include <memory>
#include <vector>

namespace cf {

class ScriptableTurretUpgrade;

/// Up to three upgrades offered together at one meter threshold. A slot's count is how many
/// turrets a turret upgrade there grants.
struct UpgradeSet {
    std::shared_ptr<ScriptableTurretUpgrade> Upgrade1;
    int UpgradeNum1 = 1;
    std::shared_ptr<ScriptableTurretUpgrade> Upgrade2;
    int UpgradeNum2 = 1;
    std::shared_ptr<ScriptableTurretUpgrade> Upgrade3;
    int UpgradeNum3 = 1;

    bool IsTurret1() const;
    bool IsTurret2() const;
    bool IsTurret3() const;

    /// One upgrade that can be taken now, with how many times choosing it applies it.
    struct Offer {
        std::shared_ptr<ScriptableTurretUpgrade> upgrade;
        int num = 1;
    };
    /// The slots that can be taken now, in slot order: absent upgrades, level upgrades at
    /// their maximum and, while no peg is free, turret upgrades drop out. A level upgrade is
    /// applied once, a turret upgrade its slot's count of times.
    std::vector<Offer> AvailableOffers(bool hasPegAvailable) const;
};

}  // namespace cf

#include "economy/LevelBoosts.h"

#include <memory>

#include "core/SettingsKeys.h"
#include "economy/ScriptableTurretUpgrade.h"
#include "economy/UpgradeLibrary.h"
#include "platform/store/SettingsStore.h"

namespace cf {

bool IsBoostBought(SettingsStore& store, const BoostData& boost) {
    return ReadStoredFlag(store, keys::BoostBought(boost.key), false);
}

std::string WhyBoostUnavailable(const BoostData& boost, const UpgradeLibrary& upgrades,
                                bool pegFree) {
    const std::shared_ptr<ScriptableTurretUpgrade> upgrade = upgrades.Find(boost.upgrade);
    if (upgrade == nullptr) {
        return "not in this game";
    }
    if (!upgrade->IsTurret()) {
        return upgrade->GetUpgradeLevel() < upgrade->MaxLevel() ? std::string()
                                                                : "already at its maximum";
    }
    return pegFree ? std::string() : "no free peg";
}

void BuyBoost(const BoostData& boost, const UpgradeLibrary& upgrades, SettingsStore& store,
              const PlaceBoostTurret& placeTurret) {
    if (const std::shared_ptr<ScriptableTurretUpgrade> upgrade = upgrades.Find(boost.upgrade)) {
        if (upgrade->IsTurret()) {
            placeTurret(*upgrade);
        } else {
            upgrade->DoUpgrade(1);
        }
    }
    WriteStoredFlag(store, keys::BoostBought(boost.key), true);
}

void EndBoosts(std::span<const BoostData> boosts, const UpgradeLibrary& upgrades,
               SettingsStore& store) {
    for (const BoostData& boost : boosts) {
        if (!IsBoostBought(store, boost)) {
            continue;
        }
        store.DeleteKey(keys::BoostBought(boost.key));
        if (auto upgrade = upgrades.Find(boost.upgrade);
            upgrade != nullptr && !upgrade->IsTurret()) {
            store.DeleteKey(upgrade->UpgradeString());
        }
    }
}

}  // namespace cf

/*
 * Filters three fixed slots into the offers open right now. Upgrade levels are read at the time of
 * the call, so a result goes stale once an upgrade or a peg is taken; an empty list means nothing
 * can be offered.
 */
#include "arena/UpgradeSet.h"

#include "economy/ScriptableTurretUpgrade.h"

namespace cf {

namespace {

bool IsTurret(const std::shared_ptr<ScriptableTurretUpgrade>& upgrade) {
    return upgrade && upgrade->IsTurret();
}

}  // namespace

bool UpgradeSet::IsTurret1() const {
    return IsTurret(Upgrade1);
}
bool UpgradeSet::IsTurret2() const {
    return IsTurret(Upgrade2);
}
bool UpgradeSet::IsTurret3() const {
    return IsTurret(Upgrade3);
}

std::vector<UpgradeSet::Offer> UpgradeSet::AvailableOffers(bool hasPegAvailable) const {
    std::vector<Offer> offers;
    // Points at the slots' shared pointers instead of copying them; ownership is shared only with
    // an accepted offer.
    const std::pair<const std::shared_ptr<ScriptableTurretUpgrade>*, int> slots[3] = {
        {&Upgrade1, UpgradeNum1}, {&Upgrade2, UpgradeNum2}, {&Upgrade3, UpgradeNum3}};
    for (const auto& [upgrade, num] : slots) {
        if (!*upgrade) {
            continue;
        }
        if ((*upgrade)->IsTurret()) {
            if (hasPegAvailable) {
                offers.push_back({*upgrade, num});
            }
        } else if ((*upgrade)->GetUpgradeLevel() < (*upgrade)->MaxLevel()) {
            offers.push_back({*upgrade, 1});
        }
    }
    return offers;
}

}  // namespace cf

#include "economy/UpgradeLibrary.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

namespace cf {

std::shared_ptr<ScriptableTurretUpgrade> UpgradeLibrary::Add(TurretUpgradeData data) {
    if (data.UpgradeString.empty()) {
        LogError("Upgrade asset refused: its UpgradeString is empty");
        return nullptr;
    }
    if (Find(data.UpgradeString) != nullptr) {
        LogError("Upgrade asset refused: UpgradeString '" + data.UpgradeString +
                 "' is already used by another upgrade");
        return nullptr;
    }
    // The key is moved away here, so the checks and their messages have to come before.
    all_.push_back(std::make_shared<ScriptableTurretUpgrade>(std::move(data)));
    return all_.back();
}

std::shared_ptr<ScriptableTurretUpgrade> UpgradeLibrary::Find(
    std::string_view upgradeString) const {
    for (const auto& upgrade : all_) {
        if (upgrade->UpgradeString() == upgradeString) {
            return upgrade;
        }
    }
    return nullptr;
}

UpgradeLibrary& Upgrades() {
    return Engine::Current().GetService<UpgradeLibrary>();
}

}  // namespace cf

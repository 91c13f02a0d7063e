#pragma once

#include <memory>

#include "core/SceneSingleton.h"
#include "economy/ScriptableTurretUpgrade.h"
#include "platform/scene/Component.h"

namespace cf {

/// Authored upgrade references of a level's `UpgradeManager`.
struct UpgradeManagerSettings {
    std::shared_ptr<ScriptableTurretUpgrade> ShootingSpeedUpgrade;
    std::shared_ptr<ScriptableTurretUpgrade> ChargeRateUpgrade;
    std::shared_ptr<ScriptableTurretUpgrade> AccuracyUpgrade;
};

/// The level's references to its turret upgrades. It does not register itself: `Instance`
/// finds it in the scene on first use.
class UpgradeManager : public Component, public SceneSingleton<UpgradeManager> {
public:
    explicit UpgradeManager(UpgradeManagerSettings settings = {})
        : settings_(std::move(settings)) {}

    const std::shared_ptr<ScriptableTurretUpgrade>& ShootingSpeedUpgrade() const {
        return settings_.ShootingSpeedUpgrade;
    }
    const std::shared_ptr<ScriptableTurretUpgrade>& ChargeRateUpgrade() const {
        return settings_.ChargeRateUpgrade;
    }
    const std::shared_ptr<ScriptableTurretUpgrade>& AccuracyUpgrade() const {
        return settings_.AccuracyUpgrade;
    }

private:
    UpgradeManagerSettings settings_;
};

}  // namespace cf

#pragma once

#include <functional>
#include <string>

#include "platform/core/Event.h"
#include "platform/scene/Template.h"

namespace cf {

/// Authored values of one upgrade asset.
struct TurretUpgradeData {
    /// Settings-store key of the level; distinct for every upgrade.
    std::string UpgradeString;
    /// The unlock screen's button for this upgrade.
    Template UITemplate;
    /// A turret upgrade queues turrets for free pegs; a level upgrade raises its level.
    bool IsTurret = false;
    /// The unlock screen stops offering a level upgrade at this level.
    int MaxLevel = 10;
    /// The turret a peg builds for a turret upgrade.
    Template TurretTemplate;
    /// Name of the picture free pegs show while a turret of this upgrade waits.
    std::string TurretDisplaySprite;
};

/// An upgrade data asset, shared by every scene. A level upgrade keeps its level in the
/// settings store under `UpgradeString` and caches nothing; scene components that subscribe
/// to `OnLevelChanged` must unsubscribe before they are destroyed, as the asset outlives them.
class ScriptableTurretUpgrade {
public:
    explicit ScriptableTurretUpgrade(TurretUpgradeData data = {});
    ScriptableTurretUpgrade(const ScriptableTurretUpgrade&) = delete;
    ScriptableTurretUpgrade& operator=(const ScriptableTurretUpgrade&) = delete;

    /// Raised after a level upgrade was taken, with the level read back from the store.
    Event<int>& OnLevelChanged() { return onLevelChanged_; }
    /// Where a taken turret upgrade goes, `count` turrets at a time, to wait for free pegs;
    /// wired in content to the peg manager.
    static std::function<void(const ScriptableTurretUpgrade&, int count)>& TurretTaken();

    const std::string& UpgradeString() const { return data_.UpgradeString; }
    const Template& UITemplate() const { return data_.UITemplate; }
    bool IsTurret() const { return data_.IsTurret; }
    int MaxLevel() const { return data_.MaxLevel; }
    const Template& TurretTemplate() const { return data_.TurretTemplate; }
    const std::string& TurretDisplaySprite() const { return data_.TurretDisplaySprite; }

    /// The stored level, 0 when none is stored.
    int GetUpgradeLevel() const;
    /// Takes the upgrade. A level upgrade rises by exactly one whatever `num` is, with no
    /// check against `MaxLevel` (the offer filter keeps a maxed upgrade from being offered).
    void DoUpgrade(int num);
    /// Forgets the stored level, so it reads 0 again.
    void ClearSavedLevel();

private:
    TurretUpgradeData data_;
    Event<int> onLevelChanged_;
};

}  // namespace cf

#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "economy/ScriptableTurretUpgrade.h"

namespace cf {

/// The upgrade assets of the game, loaded once with the content and kept for the life of the
/// engine, so their levels' listeners and the scenes that hold them all see one asset.
class UpgradeLibrary {
public:
    /// Adds an asset; an empty or already used `UpgradeString` is refused with an error
    /// naming the key, and nullptr comes back.
    std::shared_ptr<ScriptableTurretUpgrade> Add(TurretUpgradeData data);
    /// The asset stored under `upgradeString`, or nullptr.
    std::shared_ptr<ScriptableTurretUpgrade> Find(std::string_view upgradeString) const;
    const std::vector<std::shared_ptr<ScriptableTurretUpgrade>>& All() const { return all_; }

private:
    std::vector<std::shared_ptr<ScriptableTurretUpgrade>> all_;
};

/// The current engine's upgrade assets.
UpgradeLibrary& Upgrades();

}  // namespace cf

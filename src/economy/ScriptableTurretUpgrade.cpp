#include "economy/ScriptableTurretUpgrade.h"

#include "combat/TurretPegManager.h"

#include "platform/Engine.h"

namespace cf {

ScriptableTurretUpgrade::ScriptableTurretUpgrade(TurretUpgradeData data) : data_(std::move(data)) {}

int ScriptableTurretUpgrade::GetUpgradeLevel() const {
    return Engine::Current().Settings().GetInt(data_.UpgradeString, 0);
}

void ScriptableTurretUpgrade::DoUpgrade(int num) {
    if (data_.IsTurret) {
        // Each turret waits for a free peg; the manager drops those that find none.
        if (TurretPegManager* pegs = TurretPegManager::Instance()) {
            for (int i = 0; i < num; ++i) {
                pegs->TryAddTurretUpgrade(*this);
            }
        }
        return;
    }
    SettingsStore& store = Engine::Current().Settings();
    store.SetInt(data_.UpgradeString, store.GetInt(data_.UpgradeString, 0) + 1);
    onLevelChanged_.Raise(store.GetInt(data_.UpgradeString, 0));
}

void ScriptableTurretUpgrade::ClearSavedLevel() {
    Engine::Current().Settings().DeleteKey(data_.UpgradeString);
}

}  // namespace cf

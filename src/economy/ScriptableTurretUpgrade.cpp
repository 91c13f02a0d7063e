#include "economy/ScriptableTurretUpgrade.h"

#include "platform/engine/Engine.h"
#include "platform/store/SettingsStore.h"

namespace cf {

ScriptableTurretUpgrade::ScriptableTurretUpgrade(TurretUpgradeData data) : data_(std::move(data)) {}

std::function<void(const ScriptableTurretUpgrade&, int)>& ScriptableTurretUpgrade::TurretTaken() {
    // Created on the first call, so it can be wired before any upgrade exists.
    static std::function<void(const ScriptableTurretUpgrade&, int)> taken;
    return taken;
}

int ScriptableTurretUpgrade::GetUpgradeLevel() const {
    return Engine::Current().Settings().GetInt(data_.UpgradeString, 0);
}

void ScriptableTurretUpgrade::DoUpgrade(int num) {
    if (data_.IsTurret) {
        // Each turret waits for a free peg; the manager drops those that find none.
        if (TurretTaken()) {
            TurretTaken()(*this, num);
        }
        return;
    }
    SettingsStore& store = Engine::Current().Settings();
    store.SetInt(data_.UpgradeString, store.GetInt(data_.UpgradeString, 0) + 1);
    onLevelChanged_.Raise(store.GetInt(data_.UpgradeString, 0));
}

void ScriptableTurretUpgrade::ClearSavedLevel() {
    // Raises no event, so a listener showing the level has to read it again.
    Engine::Current().Settings().DeleteKey(data_.UpgradeString);
}

}  // namespace cf

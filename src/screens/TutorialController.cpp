/*
 * Turns off the tutorial hint's object at the first upgrade level above 0, whether that level is
 * reported later or already reached at the start.
 */
#include "screens/TutorialController.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace cf {

void TutorialController::OnStart() {
    CubeGameplayManager* arena = CubeGameplayManager::Instance();
    if (arena == nullptr) {
        LogError("Tutorial hint '" + GetGameObject().Name() +
                 "' found no arena: it stays until the level ends");
        return;
    }
    subscription_ =
        arena->OnCubeUpgradeOnChanged.Subscribe([this](int level) { UpgradeChanged(level); });
    // A level reached before the subscription is caught here, once subscription_ is ready to be
    // reset.
    UpgradeChanged(arena->CurrentUpgradeOn());
}

void TutorialController::UpgradeChanged(int level) {
    if (level <= 0) {
        return;
    }
    subscription_.Reset();
    GetGameObject().SetActive(false);
}

}  // namespace cf

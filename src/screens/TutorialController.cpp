#include "screens/TutorialController.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace cf {

void TutorialController::OnStart() {
    CubeGameplayManager* arena = CubeGameplayManager::Instance();
    if (arena == nullptr) {
        LogError("Tutorial hint '" + GetGameObject().Name() +
                 "' found no arena: it stays until the level ends");
        return;
    }
    arena_ = arena;
    subscription_ =
        arena->OnCubeUpgradeOnChanged.Subscribe([self = Ref<TutorialController>(this)](int level) {
            if (TutorialController* live = self.Get()) {
                live->UpgradeChanged(level);
            }
        });
    UpgradeChanged(arena->CurrentUpgradeOn());
}

void TutorialController::OnDestroy() {
    Unsubscribe();
}

void TutorialController::UpgradeChanged(int level) {
    if (level <= 0) {
        return;
    }
    Unsubscribe();
    GetGameObject().SetActive(false);
}

void TutorialController::Unsubscribe() {
    if (CubeGameplayManager* arena = arena_.Get(); arena != nullptr && subscription_ != 0) {
        arena->OnCubeUpgradeOnChanged.Unsubscribe(subscription_);
    }
    subscription_ = 0;
}

}  // namespace cf

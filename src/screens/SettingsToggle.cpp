#include "screens/SettingsToggle.h"

#include "core/GameManager.h"
#include "platform/scene/Animator.h"

namespace cf {

void SettingsToggle::OnStart() {
    if (GameManager* game = GameManager::Instance()) {
        Keep(game->OnGameStateChanged().Subscribe([this](GameState) {
            if (isEnabled_) {
                ToggleSettings();
            }
        }));
    }
}

void SettingsToggle::ToggleSettings() {
    isEnabled_ = !isEnabled_;
    if (Animator* anim = anim_.Get()) {
        anim->SetBool("Active", isEnabled_);
    }
    GameManager* game = GameManager::Instance();
    if (game == nullptr) {
        return;
    }
    if (isEnabled_) {
        game->AddPause(this);
    } else {
        game->RemovePause(this);
    }
}

}  // namespace cf

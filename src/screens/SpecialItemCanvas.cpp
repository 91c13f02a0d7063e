#include "screens/SpecialItemCanvas.h"

#include "core/GameManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Animator.h"
#include "platform/scene/GameObject.h"
#include "screens/SpecialTurretButton.h"
#include "screens/UICanvasManager.h"

namespace cf {

SpecialItemCanvas::SpecialItemCanvas(SpecialItemCanvasParts parts) : anim_(parts.anim) {
    for (SpecialTurretButton* button : parts.allButtons) {
        allButtons_.emplace_back(button);
    }
}

void SpecialItemCanvas::Activate() {
    GetGameObject().SetActive(true);
    if (GameManager* game = GameManager::Instance(); game != nullptr && !paused_) {
        game->AddPause(this);
        paused_ = true;
    }
}

void SpecialItemCanvas::Deactivate() {
    PlayExit(anim_.Get());
    if (GameManager* game = GameManager::Instance(); game != nullptr && paused_) {
        game->RemovePause(this);
    }
    paused_ = false;
}

bool SpecialItemCanvas::OnAnimationEvent(std::string_view name) {
    return EndExitOn(name);
}

void SpecialItemCanvas::DeactivateAllButtons() {
    for (SpecialTurretButton* button : AllButtons()) {
        button->SetActive(false);
    }
    // Closed first: over a colour change the HUD is stacked already, and entering play
    // leaves a stacked screen where it is.
    if (UICanvasManager* screens = UICanvasManager::Instance()) {
        screens->DeactivateCanvas<SpecialItemCanvas>();
    }
    if (GameManager* game = GameManager::Instance()) {
        game->SetGameState(GameState::InGame);
    } else {
        LogError("SpecialItemCanvas '" + GetGameObject().Name() +
                 "': no GameManager in the scene, so play cannot start");
    }
}

void SpecialItemCanvas::OnChoice(SpecialShotType type) {
    // Stored before the action runs, so the action already sees the new shot through Chosen.
    chosen_ = type;
    if (choiceAction_) {
        choiceAction_(type);
    }
}

std::vector<SpecialTurretButton*> SpecialItemCanvas::AllButtons() const {
    return LiveObjects(allButtons_);
}

}  // namespace cf

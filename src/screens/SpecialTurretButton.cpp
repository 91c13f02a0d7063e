/*
 * Forwards an accepted press to the special item screen, reporting the shot before play starts; a
 * disabled button or a missing screen makes it do nothing.
 */
#include "screens/SpecialTurretButton.h"

#include "screens/SpecialItemCanvas.h"
#include "screens/UICanvasManager.h"

namespace cf {

void SpecialTurretButton::ActivateThis() {
    if (!active_) {
        return;
    }
    UICanvasManager* screens = UICanvasManager::Instance();
    if (SpecialItemCanvas* canvas =
            screens != nullptr ? screens->GetCanvasOfType<SpecialItemCanvas>() : nullptr) {
        canvas->OnChoice(specialShotType_);
        canvas->DeactivateAllButtons();
    }
}

}  // namespace cf

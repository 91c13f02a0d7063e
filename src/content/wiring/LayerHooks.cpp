#include "content/wiring/LayerHooks.h"

#include "arena/CubeGameplayManager.h"
#include "arena/CubeNumberDetail.h"
#include "combat/TurretPegManager.h"
#include "core/GameManager.h"
#include "economy/CoinDestination.h"
#include "economy/ScriptableTurretUpgrade.h"
#include "feedback/HapticManager.h"
#include "platform/scene/GameObject.h"
#include "screens/CurrencyCanvas.h"
#include "screens/InGameCanvas.h"
#include "screens/UICanvasManager.h"

namespace cf {

void WireLayerHooks() {
    GameFlowHooks& flow = GameManager::Hooks();
    flow.openScreen = [](CanvasType type) {
        if (UICanvasManager* screens = UICanvasManager::Instance()) {
            screens->ActivateCanvas(type, true);
        }
    };
    flow.forgetSavedTurrets = [] {
        if (TurretPegManager* pegs = TurretPegManager::Instance()) {
            pegs->ClearAllSavedTurrets();
        }
    };
    flow.forgetSavedUpgrades = [] {
        if (CubeGameplayManager* arena = CubeGameplayManager::Instance()) {
            arena->ClearAllSavedUpgrades();
        }
    };

    HapticManager::ScreensRoot() = []() -> GameObject* {
        UICanvasManager* screens = UICanvasManager::Instance();
        return screens != nullptr ? &screens->GetGameObject() : nullptr;
    };

    ScriptableTurretUpgrade::TurretTaken() = [](const ScriptableTurretUpgrade& upgrade, int count) {
        if (TurretPegManager* pegs = TurretPegManager::Instance()) {
            for (int i = 0; i < count; ++i) {
                pegs->TryAddTurretUpgrade(upgrade);
            }
        }
    };

    CubeGameplayManager::HudDisplay() = [](CubeNumberDetail& detail, bool shown) {
        UICanvasManager* screens = UICanvasManager::Instance();
        InGameCanvas* hud = screens != nullptr ? screens->GetCanvasOfType<InGameCanvas>() : nullptr;
        if (hud == nullptr) {
            return;
        }
        if (shown) {
            hud->AddNumberDetail(detail);
        } else {
            hud->RemoveNumberDetail(detail);
        }
    };

    CoinDestination::Locator() = [] {
        return static_cast<CoinDestination*>(CurrencyCanvas::Current());
    };
}

}  // namespace cf

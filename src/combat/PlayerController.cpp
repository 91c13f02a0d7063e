#include "combat/PlayerController.h"

#include "arena/CubeGameplayManager.h"
#include "combat/MiscUtility.h"
#include "core/GameManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Input.h"

namespace cf {

PlayerController::PlayerController(PlayerControllerSettings settings)
    : settings_(std::move(settings)) {}

float PlayerController::ClickSizeForLevel(int level) {
    // Level 3 gives 3 / 5 * 2 + 0.75 = 1.95. The cast comes first because integer division would
    // drop the fraction.
    return static_cast<float>(level) / 5.0f * 2.0f + 0.75f;
}

void PlayerController::OnClickSizeChanged(int level) {
    clickSize_ = ClickSizeForLevel(level);
}

void PlayerController::OnStart() {
    mainCamera_ = Camera::Main();
    if (!mainCamera_) {
        LogError("PlayerController '" + GetGameObject().Name() +
                 "': no main camera in the scene; touches cannot reach the arena");
    }
    if (!settings_.clickSizeUpgrade) {
        LogError("PlayerController '" + GetGameObject().Name() +
                 "': clickSizeUpgrade is not set; touches paint at the level 0 size");
        OnClickSizeChanged(0);
        return;
    }
    // Applied directly so the size is right before the first level change arrives.
    OnClickSizeChanged(settings_.clickSizeUpgrade->GetUpgradeLevel());
    Keep(settings_.clickSizeUpgrade->OnLevelChanged().Subscribe(
        [this](int level) { OnClickSizeChanged(level); }));
}

void PlayerController::OnUpdate() {
    Engine& engine = Engine::Current();
    const Input& input = engine.GetInput();
    // Not clamped: the budget may end slightly above 1.
    if (clickPower_ < 1.0f) {
        clickPower_ += kClickPowerRegen * engine.GetTime().DeltaTime();
    }
    if (input.IsMobilePlatform()) {
        // Only the first finger paints, and only as it comes down.
        const auto& touches = input.Touches();
        if (!touches.empty() && touches.front().phase == TouchPhase::Began) {
            Press(touches.front().position);
        }
        // Returning here keeps phones out of the mouse branches below, whatever `doMouseHold`
        // says.
        return;
    }
    if (input.PointerPressedThisFrame()) {
        Press(input.PointerPosition());
    }
    if (settings_.doMouseHold && clickPower_ > 0.0f && input.PointerHeld()) {
        Press(input.PointerPosition());
        // The cost is per frame, even when Press paints nothing, while the gain is scaled by time.
        // At 60 frames a second a held frame loses about 0.1 and regains 0.003, so a full budget
        // lasts just over ten frames.
        clickPower_ -= kClickPowerCost;
    }
}

void PlayerController::Press(glm::vec2 screenPosition) {
    const GameManager* game = GameManager::Instance();
    // With no game manager the game counts as not paused.
    if ((game != nullptr && game->IsPaused()) || MiscUtility::IsPointerOverUIObject()) {
        return;
    }
    // Set once the pause and UI checks pass, even if the ray then finds no ground.
    didActivate_ = true;
    const Camera* camera = mainCamera_.Get();
    if (camera == nullptr) {
        return;
    }
    const auto hit = Physics().Raycast(camera->ScreenPointToRay(screenPosition),
                                       PhysicsWorld::kUnlimited, kGroundLayer);
    if (!hit.has_value()) {
        return;
    }
    if (CubeGameplayManager* arena = CubeGameplayManager::Instance()) {
        arena->ExplodeGround(hit->point, clickSize_, true, true, CaptureSource::Touch);
    }
}

}  // namespace cf

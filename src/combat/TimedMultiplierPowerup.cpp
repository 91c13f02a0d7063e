#include "combat/TimedMultiplierPowerup.h"

#include <algorithm>

#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Animator.h"
#include "platform/ui/Image.h"

namespace cf {

TimedMultiplierPowerup::TimedMultiplierPowerup(TimedMultiplierSettings settings,
                                               TimedMultiplierParts parts)
    : MultiplyPowerup(settings.multiply, std::move(parts.multiply)),
      activeTime_(settings.activeTime),
      delayToActivate_(settings.delayToActivate),
      fillImage_(parts.fillImage) {}

void TimedMultiplierPowerup::OnStart() {
    // Starts closed with currentTimer_ at 0, so the first window opens after a full delay.
    SetIsActive(false);
}

void TimedMultiplierPowerup::OnUpdate() {
    const GameManager* game = GameManager::Instance();
    if (game == nullptr || game->CurrentGameState() != GameState::InGame) {
        return;
    }
    const float dt = Engine::Current().GetTime().DeltaTime();
    if (IsActive()) {
        currentActiveTime_ -= dt;
        if (Image* fill = fillImage_.Get()) {
            // With 1 of 4 seconds left the image is a quarter full.
            fill->SetFillAmount(std::clamp(currentActiveTime_ / activeTime_, 0.0f, 1.0f));
        }
        if (currentActiveTime_ <= 0.0f) {
            SetActive(false);
        }
    } else {
        currentTimer_ += dt;
        // Time beyond the delay is not carried over, because SetActive sets the timer to 0.
        if (delayToActivate_ <= currentTimer_) {
            SetActive(true);
        }
    }
}

void TimedMultiplierPowerup::SetActive(bool status) {
    SetIsActive(status);
    currentActiveTime_ = activeTime_;
    currentTimer_ = 0.0f;
    if (Animator* animator = Anim()) {
        animator->SetBool("Active", status);
    }
}

}  // namespace cf

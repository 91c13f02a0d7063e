#include "economy/Coin.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <random>

#include "core/ProcessState.h"
#include "economy/CoinDestination.h"
#include "economy/CurrencyManager.h"
#include "feedback/AudioManager.h"
#include "feedback/HapticManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace cf {
namespace {

glm::vec2 ScreenSize() {
    return glm::vec2(Engine::Current().GetInput().ScreenSize());
}

/// A target's pivot when it is a UI rect, else the middle of the rect it covers.
glm::vec2 ScreenPointOf(const GameObject& object) {
    if (const UiRect* rect = object.GetComponent<UiRect>()) {
        return rect->ScreenPosition();
    }
    return UiRect::PixelRectOf(object).Center();
}

// Draws points from the cube around the sphere and rejects those outside it, which keeps the
// result uniform; about 52 percent of the draws pass. The shared generator is used, so resetting
// to the same seed repeats the sequence.
glm::vec3 RandomInUnitSphere() {
    std::uniform_real_distribution<float> axis(-1.0f, 1.0f);
    for (;;) {
        const glm::vec3 p{axis(Process().random), axis(Process().random), axis(Process().random)};
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

}  // namespace

Coin::Coin(CoinSettings settings) : settings_(std::move(settings)) {}

// For 103 over 10 coins the share is 10.3, so each coin gets 10 and the remainder is 3, which adds
// up to 103 again. The number of coins is a divisor and must not be 0.
void Coin::CalculateCoinSpawnInformation(float totalMoneyToGive, int requestedNumberOfCoins,
                                         float& valueOfEachCoin, float& valueOfRemainderCoin) {
    const float share = totalMoneyToGive / static_cast<float>(requestedNumberOfCoins);
    valueOfEachCoin = std::floor(share);
    valueOfRemainderCoin =
        std::nearbyint((share - valueOfEachCoin) * static_cast<float>(requestedNumberOfCoins));
}

void Coin::OnCreate() {
    coinImage_ = settings_.coinImage;
    rect_ = GetGameObject().GetComponent<UiRect>();
    if (!rect_) {
        LogError("Coin '" + GetGameObject().Name() +
                 "' has no UiRect: it has no place on the screen and will not fly");
    }
}

void Coin::OnEnable() {
    OnObjectSpawn();
}

// A pooled coin can come through here twice per hand-out, from OnEnable and from the pool's spawn
// call, so it only assigns values and may be repeated. Clearing claimed_ arms the destroyed event
// for the new spawn.
void Coin::OnObjectSpawn() {
    GetTransform().SetLocalScale(settings_.startingScale);
    claimed_ = false;
    if (!isLaunched_) {
        speed_ = ScreenSize().y * kSpawnScreens;
    }
}

void Coin::Launch(CurrencyType currencyType) {
    // Depth is dropped, so the burst stays in the screen plane. Its speed scales with screen
    // width: up to 4500 pixels per second at 1080 pixels wide and 2250 at 540, the same share of
    // the screen.
    const glm::vec3 p = RandomInUnitSphere();
    additionalMovementVector_ =
        glm::vec3(p.x, p.y, 0.0f) * (kBurstSpeed * ScreenSize().x / kBurstReferenceWidth);
    StartMoving(currencyType);
}

void Coin::StartMoving(CurrencyType currencyType) {
    speed_ = 0.0f;
    isLaunched_ = true;
    currencyType_ = currencyType;
    CoinDestination* display = CoinDestination::Current();
    if (display == nullptr) {
        display = GetGameObject().GetComponentInParent<CoinDestination>();
    }
    if (display == nullptr) {
        LogError("Coin '" + GetGameObject().Name() +
                 "': no currency display to fly to; the coin stays where it is");
        return;
    }
    const bool gem = currencyType == CurrencyType::Gem;
    SetTargetTransform(gem ? display->GemTargetTransform() : display->CoinTargetTransform());
    const CoinPicture& picture = gem ? settings_.gemSprite : settings_.coinSprite;
    if (Image* image = coinImage_.Get()) {
        image->sprite = picture.sprite;
        image->color = picture.color;
    }
}

Transform* Coin::TargetTransform() const {
    GameObject* target = targetTransform_.Get();
    return target != nullptr ? &target->GetTransform() : nullptr;
}

void Coin::SetTargetTransform(Transform* target) {
    // Holds the owning object through a Ref, so a target that is gone reads back as null and
    // OnUpdate leaves the coin in place.
    targetTransform_ = target != nullptr ? &target->Owner() : nullptr;
}

glm::vec2 Coin::ScreenPosition() const {
    const UiRect* rect = rect_.Get();
    return rect != nullptr ? rect->ScreenPosition() : glm::vec2(0.0f);
}

void Coin::MoveBy(glm::vec2 pixels) {
    if (UiRect* rect = rect_.Get()) {
        rect->SetScreenPosition(rect->ScreenPosition() + pixels);
    }
}

void Coin::OnUpdate() {
    if (!rect_) {
        return;
    }
    const float t = Engine::Current().GetTime().UnscaledDeltaTime();
    // Homing waits until the burst has faded. At 60 frames per second each frame removes 8 / 60 of
    // it, about 13 percent; for frames of 0.125 seconds or longer the clamp removes all of it,
    // where a larger factor would reverse the direction.
    if (glm::length(additionalMovementVector_) >= kBurstEndSpeed) {
        MoveBy(glm::vec2(additionalMovementVector_) * t);
        additionalMovementVector_ -=
            additionalMovementVector_ * std::clamp(kBurstDrag * t, 0.0f, 1.0f);
        return;
    }
    const GameObject* target = targetTransform_.Get();
    if (target == nullptr) {
        return;
    }
    // Closes part of the gap to the top speed. On a screen 1920 pixels high the top is 11520
    // pixels per second, and the first frame at 60 per second brings a coin from 0 to 768.
    speed_ += (kHomingScreens * ScreenSize().y - speed_) * std::clamp(kHomingGain * t, 0.0f, 1.0f);
    const glm::vec2 goal = ScreenPointOf(*target);
    const glm::vec2 toGoal = goal - ScreenPosition();
    const float distance = glm::length(toGoal);
    const float step = speed_ * t;
    // Snapping to the goal prevents overshoot, and it also catches a distance of 0, which the
    // division below could not take.
    if (distance <= step) {
        rect_->SetScreenPosition(goal);
    } else {
        MoveBy(toGoal / distance * step);
    }
    if (glm::length(goal - ScreenPosition()) < kArrivalDistance) {
        HapticManager::PlayHaptic(HapticPreset::MediumImpact);
        RemoveThis();
    }
}

void Coin::RemoveThis() {
    HapticManager::PlayHaptic(HapticPreset::MediumImpact);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->AddSoundToQueue("Coin");
    }
    // The credit is made before the object is switched off or destroyed, because that leads to
    // OnDisable, whose listeners should come after the payout.
    if (CurrencyManager* currency = CurrencyManager::Instance()) {
        if (currencyType_ == CurrencyType::Gem) {
            currency->IncrementGem(value_, analyticsString_);
        } else {
            currency->IncrementCash(value_, analyticsString_);
        }
    } else {
        LogError("Coin '" + GetGameObject().Name() + "': no CurrencyManager in the scene; " +
                 std::to_string(value_) + " is not credited");
    }
    if (settings_.deactivateOnRemove) {
        GetGameObject().SetActive(false);
    } else {
        Engine::Current().Destroy(&GetGameObject());
    }
}

void Coin::OnDisable() {
    if (claimed_) {
        return;
    }
    // Set before raising, so a handler that disables the coin again does not trigger a second
    // notification.
    claimed_ = true;
    onCoinDestroyed_.Raise(*this);
}

}  // namespace cf

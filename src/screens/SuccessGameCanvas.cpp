#include "screens/SuccessGameCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "combat/MiscUtility.h"
#include "core/LevelStars.h"
#include "core/SceneLoadManager.h"
#include "economy/CurrencyManager.h"
#include "economy/MoneyConverter.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/TweenService.h"
#include "screens/CurrencyCanvas.h"

namespace cf {
namespace {

std::string RewardCaption(float cash) {
    std::string caption = "+";
    caption += MoneyConverter::ReturnIdleMoneyString(cash, 2, "", true);
    return caption;
}

std::string Seconds(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(seconds));
    return text;
}

}  // namespace

void SuccessGameCanvas::Activate() {
    GetGameObject().SetActive(true);
    lastTouchAt_ = Engine::Current().GetTime().UnscaledTime();
    ShowStars();
}

void SuccessGameCanvas::ShowStars() {
    const LevelStars* stars = LevelStars::Instance();
    const int earned = stars != nullptr ? stars->Earned() : 0;
    for (std::size_t i = 0; i < litStars_.size(); ++i) {
        if (GameObject* lit = litStars_[i].Get()) {
            lit->SetActive(static_cast<int>(i) < earned);
        }
    }
    if (Text* text = parText_.Get()) {
        text->text = stars != nullptr && earned > 0
                         ? Seconds(stars->WinSeconds()) + " (par " + Seconds(stars->Par()) + ")"
                         : "";
    }
    if (!IsPaid()) {
        if (Text* text = rewardText_.Get()) {
            text->text = RewardCaption(static_cast<float>(RewardBase()));
        }
    }
}

void SuccessGameCanvas::SetStarMarks(std::vector<Ref<GameObject>> litStars, Text* parText) {
    litStars_ = std::move(litStars);
    parText_ = parText;
}

int SuccessGameCanvas::RewardBase() const {
    const LevelStars* stars = LevelStars::Instance();
    if (stars == nullptr || stars->Earned() == 0) {
        return fullReward_;
    }
    return static_cast<int>(
        std::lround(static_cast<float>(fullReward_) * LevelStars::RewardShare(stars->Earned())));
}

void SuccessGameCanvas::Deactivate() {
    PlayExit(anim_.Get());
}

bool SuccessGameCanvas::OnAnimationEvent(std::string_view name) {
    // Taps are accepted only after this event; other names are tried as the end of the exit
    // animation.
    if (name == "OnEntranceAnimationCompleted") {
        OnEntranceAnimationCompleted();
        return true;
    }
    return EndExitOn(name);
}

void SuccessGameCanvas::SetReward(int cash, int gems) {
    fullReward_ = cash;
    gemReward_ = gems;
    if (Text* text = rewardText_.Get()) {
        text->text = RewardCaption(static_cast<float>(RewardBase()));
    }
}

void SuccessGameCanvas::SetZones(std::vector<MultiplierZone> zones, UiRect* needle) {
    zones_ = std::move(zones);
    needle_ = needle;
}

int SuccessGameCanvas::Multiplier() const {
    // Once paid, the answer is the stored multiplier, whatever the sweep reports later.
    if (IsPaid()) {
        return paidMultiplier_;
    }
    const SuccessGameMultiplierController* controller = successGameMultiplierController_.Get();
    return controller != nullptr ? controller->CurrentMultiplier() : 1;
}

void SuccessGameCanvas::OnStopPressed() {
    if (IsPaid()) {
        return;
    }
    SuccessGameMultiplierController* controller = successGameMultiplierController_.Get();
    if (controller == nullptr) {
        PayReward(1);
        return;
    }
    // Stopped before the multiplier is read, so the lit zone and the payment both belong to the
    // frozen sweep.
    controller->StopThis();
    HighlightZoneUnderNeedle(controller->CurrentMultiplier());
    PayReward(controller->CurrentMultiplier());
}

void SuccessGameCanvas::HighlightZoneUnderNeedle(int multiplier) {
    const UiRect* needle = needle_.Get();
    if (needle == nullptr) {
        return;
    }
    // Zones with equal multipliers repeat along the bar: light the one the needle is over.
    const float x = needle->PixelRect().Center().x;
    MultiplierZone* best = nullptr;
    float bestDistance = 0.0f;
    for (MultiplierZone& zone : zones_) {
        const UiRect* rect = zone.rect.Get();
        if (rect == nullptr || zone.multiplier != multiplier) {
            continue;
        }
        const float distance = std::abs(rect->PixelRect().Center().x - x);
        // Of the zones with the right multiplier, the one whose centre is nearest the needle wins.
        // With the needle at x 300 and matching centres at 100 and 340, the distances are 200 and
        // 40, so the second is lit. A tie keeps the earlier zone.
        if (best == nullptr || distance < bestDistance) {
            best = &zone;
            bestDistance = distance;
        }
    }
    if (best != nullptr && best->highlight.Get() != nullptr) {
        best->highlight->GetGameObject().SetActive(true);
    }
}

void SuccessGameCanvas::SaveBaseReward() {
    CurrencyManager* currency = CurrencyManager::Instance();
    if (baseSaved_ || IsPaid() || currency == nullptr) {
        return;
    }
    baseSaved_ = true;
    savedCash_ = static_cast<float>(RewardBase());
    currency->PromiseCash(savedCash_);
    if (gemReward_ > 0) {
        currency->PromiseGem(static_cast<float>(gemReward_));
    }
}

void SuccessGameCanvas::PayReward(int multiplier) {
    if (IsPaid()) {
        return;
    }
    paidMultiplier_ = std::max(1, multiplier);
    paid_ = static_cast<float>(RewardBase()) * static_cast<float>(paidMultiplier_);
    if (Text* text = rewardText_.Get()) {
        text->text = RewardCaption(paid_);
    }
    if (Button* stop = stopButton_.Get()) {
        stop->GetGameObject().SetActive(false);
    }
    CurrencyManager* currency = CurrencyManager::Instance();
    if (currency != nullptr) {
        if (paid_ > savedCash_) {
            currency->PromiseCash(paid_ - savedCash_);
        }
        if (!baseSaved_ && gemReward_ > 0) {
            currency->PromiseGem(static_cast<float>(gemReward_));
        }
    }
    CurrencyCanvas* display = CurrencyCanvas::Current();
    if (display == nullptr || currency == nullptr) {
        // Nothing can fly: credit at once so the win still pays.
        if (currency != nullptr) {
            currency->IncrementCash(paid_, kRewardItem);
            currency->IncrementGem(static_cast<float>(gemReward_), kRewardItem);
        }
        return;
    }
    glm::vec3 from = CurrencyCanvas::ScreenCenter();
    if (const Text* text = rewardText_.Get()) {
        if (const UiRect* rect = text->GetGameObject().GetComponent<UiRect>()) {
            const glm::vec2 centre = rect->PixelRect().Center();
            from = {centre.x, centre.y, 0.0f};
        }
    }
    display->SpawnCurrency(paid_, from, kRewardItem, -1, true, CurrencyType::Coin);
    if (gemReward_ > 0) {
        display->SpawnCurrency(static_cast<float>(gemReward_), from, kRewardItem, -1, true,
                               CurrencyType::Gem);
    }
}

void SuccessGameCanvas::OnUpdate() {
    Engine& engine = Engine::Current();
    if (leaving_) {
        return;
    }
    if (IsPaid()) {
        const CurrencyCanvas* display = CurrencyCanvas::Current();
        const float dt = engine.GetTime().UnscaledDeltaTime();
        coinWait_ += dt;
        if (display == nullptr) {
            Leave();
        } else if (display->AllCurrentlyExistingCoins().empty() || coinWait_ >= kMaxCoinWait) {
            heldAfterCoins_ += dt;
            if (heldAfterCoins_ >= kHoldAfterCoins) {
                Leave();
            }
        }
        return;
    }
    const Input& input = engine.GetInput();
    const float now = engine.GetTime().UnscaledTime();
    const bool newTap = input.PointerPressedThisFrame() && now - lastTouchAt_ >= kTapRunGap;
    if (input.PointerPressedThisFrame() || input.PointerHeld()) {
        lastTouchAt_ = now;
    }
    if (!canContinue_ || !newTap || MiscUtility::IsPointerOverUIObject()) {
        return;
    }
    PayReward(1);
}

void SuccessGameCanvas::Leave() {
    // Set before anything else, so later updates return early whichever way the screen is left.
    leaving_ = true;
    Tweens().KillAll();
    if (leave_) {
        leave_();
        return;
    }
    Engine::Current().Scenes().LoadAsync(SceneLoadManager::kBootScene, LoadSceneMode::Single);
}

}  // namespace cf

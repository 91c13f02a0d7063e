#include "screens/CurrencyCanvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "combat/ResourceManager.h"
#include "core/GameManager.h"
#include "economy/Coin.h"
#include "economy/CurrencyManager.h"
#include "economy/MoneyConverter.h"
#include "feedback/AudioManager.h"
#include "feedback/HapticManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Input.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "screens/UICanvasManager.h"

namespace cf {
namespace {

/// Rounded down and held inside the int range, which a gem balance may leave.
int WholeGems(float value) {
    // Floor moves towards negative infinity: 12.9 gives 12, and -0.5 gives -1.
    const float whole = std::floor(value);
    // NaN would pass both range checks below, since its comparisons are false, and converting it
    // to int is undefined.
    if (std::isnan(whole)) {
        return 0;
    }
    // The int maximum rounds up to 2147483648 as a float, so the test has to be >=; a float below
    // that converts without overflow.
    if (whole >= static_cast<float>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (whole <= static_cast<float>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(whole);
}

}  // namespace

CurrencyCanvas::CurrencyCanvas(CurrencyCanvasParts parts)
    : gemText_(parts.gemText),
      cashText_(parts.cashText),
      gemTargetTransform_(parts.gemTarget),
      cashTargetTransform_(parts.cashTarget),
      gemParent_(parts.gemParent),
      cashParent_(parts.cashParent),
      anim_(parts.anim) {
    // Held as Refs like the other parts, so the plus methods can test each object before using it.
    for (GameObject* plus : parts.allPlusObjects) {
        allPlusObjects_.emplace_back(plus);
    }
}

// Gives nullptr when there is no manager, when it has no display, or when its display is of
// another type, so callers must check.
CurrencyCanvas* CurrencyCanvas::Current() {
    UICanvasManager* manager = UICanvasManager::Instance();
    return manager != nullptr ? dynamic_cast<CurrencyCanvas*>(manager->CurrencyCanvas()) : nullptr;
}

glm::vec3 CurrencyCanvas::ScreenCenter() {
    const glm::vec2 size(Engine::Current().GetInput().ScreenSize());
    return {size.x * 0.5f, size.y * 0.5f, 0.0f};
}

// Leaves the "Active" bool alone; in this class only the EndGame state sets it to true.
void CurrencyCanvas::Activate() {
    GetGameObject().SetActive(true);
}

// The object itself stays active, so the counters keep receiving balance updates.
void CurrencyCanvas::Deactivate() {
    if (Animator* anim = anim_.Get()) {
        anim->SetBool("Active", false);
    }
}

void CurrencyCanvas::OnStart() {
    if (CurrencyManager* currency = CurrencyManager::Instance()) {
        currency_ = currency;
        Keep(currency->CashChanged().Subscribe([this](float v) { UpdateCash(v); }));
        Keep(currency->GemChanged().Subscribe([this](float v) { UpdateGem(v); }));
    } else {
        LogError("CurrencyCanvas '" + GetGameObject().Name() +
                 "': no CurrencyManager in the scene; the counters show no balance");
    }
    if (GameManager* game = GameManager::Instance()) {
        Keep(game->OnGameStateChanged().Subscribe([this](GameState s) { GameStateChanged(s); }));
        // Applies the state the game is already in, rather than waiting for the next change.
        GameStateChanged(game->CurrentGameState());
    }
    // Fills the counters at once; the subscriptions above report changes, and the balance may not
    // change for a while.
    if (const CurrencyManager* currency = currency_.Get()) {
        UpdateCash(currency->Cash());
        UpdateGem(currency->Gem());
    }
    hasInitialized_ = true;
}

void CurrencyCanvas::OnDestroy() {
    // Drops the entries with their subscriptions, whose callbacks capture this display.
    allCurrentlyExistingCoins_.clear();
}

std::vector<Coin*> CurrencyCanvas::SpawnCurrency(float totalPayout, glm::vec3 position,
                                                 std::string_view analyticsString,
                                                 int overrideNumCoins, bool giveSpeed,
                                                 CurrencyType currencyType) {
    int count = overrideNumCoins;
    if (count == -1) {
        // A payout of 60 gives ceil(2.4) = 3 coins; 130 gives 6, cut to kMaxCoins, 5.
        const float byPayout =
            std::min(std::ceil(totalPayout / kPayoutPerCoin), static_cast<float>(kMaxCoins));
        // A zero, negative or NaN payout fails the comparison and gives no coins.
        count = byPayout > 0.0f ? static_cast<int>(std::nearbyint(byPayout)) : 0;
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->AddSoundToQueue("SpawnCoins");
    }
    float valueOfEach = 0.0f;
    float remainder = 0.0f;
    // Fills in the value per coin and the remainder, which the spawn loop hands out.
    Coin::CalculateCoinSpawnInformation(totalPayout, count, valueOfEach, remainder);
    HapticManager::PlayHaptic(HapticPreset::MediumImpact);

    std::vector<Coin*> spawned;
    // Checked after the sound and haptic, so those play even for a payout without coins.
    if (count <= 0) {
        return spawned;
    }
    ResourceManager* pools = ResourceManager::Instance();
    if (pools == nullptr) {
        LogError("CurrencyCanvas: no ResourceManager in the scene; a payout of " +
                 std::to_string(totalPayout) + " spawns no coins");
        return spawned;
    }
    // Counts down so that k == 1 marks the last coin, whichever count was chosen.
    for (int k = count; k >= 1; --k) {
        GameObject* object = pools->SpawnFromPool(kCoinPoolTag, position);
        if (object == nullptr) {
            continue;
        }
        object->GetTransform().SetParent(&GetGameObject(), true);
        // A coin with a UiRect is placed in screen pixels; one without takes the same numbers as
        // its transform position.
        if (UiRect* rect = object->GetComponent<UiRect>()) {
            rect->SetScreenPosition({position.x, position.y});
        } else {
            object->GetTransform().SetPosition(position);
        }
        Coin* coin = object->GetComponent<Coin>();
        if (coin == nullptr) {
            continue;
        }
        // A pooled coin may have flown before, so its target, analytics string and value are set
        // again before it starts to move.
        coin->SetTargetTransform(nullptr);
        coin->SetAnalyticsString(analyticsString);
        // The last coin also takes the remainder, so the coin values add up to the payout.
        coin->SetValue(k == 1 ? valueOfEach + remainder : valueOfEach);
        if (giveSpeed) {
            coin->Launch(currencyType);
        } else {
            coin->StartMoving(currencyType);
        }
        spawned.push_back(coin);
        // The subscription is stored beside the coin, so erasing the entry drops both together.
        // The Ref does not own the coin, which belongs to the pool.
        allCurrentlyExistingCoins_.push_back(
            {Ref<Coin>(coin),
             coin->OnCoinDestroyed().Subscribe([this](Coin& c) { RemoveCoinFromList(c); })});
    }
    return spawned;
}

void CurrencyCanvas::UpdateCash(float value) {
    if (Text* text = cashText_.Get()) {
        text->text = MoneyConverter::ReturnIdleMoneyString(value, kCounterDecimals, "", false);
    }
    // Recorded even when there is no cash text, so LastCheckedCashValue still follows the balance.
    lastCheckedCashValue_ = value;
}

void CurrencyCanvas::UpdateGem(float value) {
    if (Text* text = gemText_.Get()) {
        // Gems are cut to whole numbers before formatting, while UpdateCash passes its fraction
        // on.
        text->text =
            MoneyConverter::ReturnIdleMoneyString(WholeGems(value), kCounterDecimals, "", false);
    }
}

void CurrencyCanvas::GameStateChanged(GameState state) {
    Animator* anim = anim_.Get();
    if (anim == nullptr) {
        return;
    }
    switch (state) {
        case GameState::EndGame:
            anim->SetBool("Active", true);
            anim->SetBool("CashHigh", false);
            break;
        case GameState::InGame:
            anim->SetBool("Active", false);
            break;
        // Choosing a colour leaves the counters as the previous state set them.
        case GameState::Color:
            break;
    }
}

void CurrencyCanvas::SetCashAnimationPosition(bool high) {
    if (Animator* anim = anim_.Get()) {
        anim->SetBool("CashHigh", high);
    }
}

void CurrencyCanvas::ActivatePlus() {
    for (const Ref<GameObject>& plus : allPlusObjects_) {
        if (GameObject* object = plus.Get()) {
            object->SetActive(true);
        }
    }
}

void CurrencyCanvas::DeactivatePlus() {
    for (const Ref<GameObject>& plus : allPlusObjects_) {
        if (GameObject* object = plus.Get()) {
            object->SetActive(false);
        }
    }
}

void CurrencyCanvas::SetDisplayActivations(bool gemActive, bool coinActive, bool /*ticketActive*/,
                                           bool /*forceTicketActive*/) {
    if (GameObject* gem = gemParent_.Get()) {
        gem->SetActive(gemActive);
    }
    if (GameObject* cash = cashParent_.Get()) {
        cash->SetActive(coinActive);
    }
}

void CurrencyCanvas::RemoveCoinFromList(Coin& coin) {
    // Matches by address; a coin that is not listed is ignored, so a repeated call does no harm.
    const auto found =
        std::find_if(allCurrentlyExistingCoins_.begin(), allCurrentlyExistingCoins_.end(),
                     [&coin](const ExistingCoin& entry) { return entry.coin.Get() == &coin; });
    if (found == allCurrentlyExistingCoins_.end()) {
        return;
    }
    allCurrentlyExistingCoins_.erase(found);
}

std::vector<Coin*> CurrencyCanvas::AllCurrentlyExistingCoins() const {
    std::vector<Coin*> coins;
    for (const ExistingCoin& entry : allCurrentlyExistingCoins_) {
        // Entries whose coin no longer exists are left out, so the result can be shorter than the
        // list.
        if (Coin* coin = entry.coin.Get()) {
            coins.push_back(coin);
        }
    }
    return coins;
}

Transform* CurrencyCanvas::GemTargetTransform() const {
    // Without an authored target the result is nullptr, which the caller has to handle.
    GameObject* target = gemTargetTransform_.Get();
    return target != nullptr ? &target->GetTransform() : nullptr;
}

Transform* CurrencyCanvas::CoinTargetTransform() const {
    GameObject* target = cashTargetTransform_.Get();
    return target != nullptr ? &target->GetTransform() : nullptr;
}

Text* CurrencyCanvas::CashText() const {
    return cashText_.Get();
}

Text* CurrencyCanvas::GemText() const {
    return gemText_.Get();
}

}  // namespace cf

#pragma once

#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "core/CurrencyType.h"
#include "core/GameState.h"
#include "economy/CoinDestination.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "screens/UICanvasElement.h"

namespace cf {

class Animator;
class Coin;
class CurrencyManager;
class GameManager;
class GameObject;
class Text;
class Transform;

/// Authored parts of the currency display.
struct CurrencyCanvasParts {
    /// May be absent: the display then has no gem counter.
    Text* gemText = nullptr;
    Text* cashText = nullptr;
    /// Where gem and cash coins fly to.
    GameObject* gemTarget = nullptr;
    GameObject* cashTarget = nullptr;
    /// Each counter as a whole.
    GameObject* gemParent = nullptr;
    GameObject* cashParent = nullptr;
    /// The plus marks beside the counters.
    std::vector<GameObject*> allPlusObjects{};
    /// Bools "Active" and "CashHigh".
    Animator* anim = nullptr;
};

/// The cash and gem counters, which live beside the screen stack: they show the balances as
/// short money text, come in when a level is won and leave when play starts, and pay rewards
/// as coins that fly into them.
class CurrencyCanvas : public UICanvasElement, public CoinDestination {
public:
    /// The pool the coins are drawn from.
    static constexpr std::string_view kCoinPoolTag = "CashObject";
    /// One coin per started step of payout, up to the most coins of one reward.
    static constexpr float kPayoutPerCoin = 25.0f;
    static constexpr int kMaxCoins = 5;
    static constexpr int kCounterDecimals = 2;

    explicit CurrencyCanvas(CurrencyCanvasParts parts = {});

    /// The screen manager's display, or nullptr.
    static CurrencyCanvas* Current();
    /// The middle of the screen in pixels, where rewards usually appear.
    static glm::vec3 ScreenCenter();

    /// Makes the display's object active.
    void Activate() override;
    /// Sets "Active" false only.
    void Deactivate() override;
    CanvasType Type() const override { return CanvasType::CurrencyCanvas; }

    /// Pays `totalPayout` as coins that appear at `position` (screen pixels) and fly into the
    /// counter of `currencyType`; `overrideNumCoins` -1 picks the count from the payout.
    /// `giveSpeed` bursts them outwards first. Returns the coins spawned.
    std::vector<Coin*> SpawnCurrency(float totalPayout, glm::vec3 position,
                                     std::string_view analyticsString, int overrideNumCoins,
                                     bool giveSpeed, CurrencyType currencyType);

    void UpdateCash(float value);
    void UpdateGem(float value);
    /// A won level brings the counters in (cash low), play sends them away.
    void GameStateChanged(GameState state);
    void SetCashAnimationPosition(bool high);
    void ActivatePlus();
    void DeactivatePlus();
    /// The ticket arguments have no counter to act on.
    void SetDisplayActivations(bool gemActive, bool coinActive, bool ticketActive,
                               bool forceTicketActive);
    void RemoveCoinFromList(Coin& coin);

    /// Coins spawned and not yet disabled, oldest first.
    std::vector<Coin*> AllCurrentlyExistingCoins() const;
    Transform* GemTargetTransform() const override;
    Transform* CoinTargetTransform() const override;
    Text* CashText() const;
    Text* GemText() const;
    bool HasInitialized() const { return hasInitialized_; }
    float LastCheckedCashValue() const { return lastCheckedCashValue_; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    struct ExistingCoin {
        Ref<Coin> coin;
        Subscription subscription;
    };

    Ref<Text> gemText_;
    Ref<Text> cashText_;
    Ref<GameObject> gemTargetTransform_;
    Ref<GameObject> cashTargetTransform_;
    Ref<GameObject> gemParent_;
    Ref<GameObject> cashParent_;
    std::vector<Ref<GameObject>> allPlusObjects_;
    Ref<Animator> anim_;
    std::vector<ExistingCoin> allCurrentlyExistingCoins_;
    bool hasInitialized_ = false;
    float lastCheckedCashValue_ = 0.0f;

    Ref<CurrencyManager> currency_;
};

}  // namespace cf

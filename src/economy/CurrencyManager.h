#pragma once

#include <limits>
#include <string_view>

#include "core/SceneSingleton.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace cf {

/// The player's cash and gem balances. They are restored from the settings store at creation,
/// announced after every change and written back after a quiet spell of scaled time, or at
/// once when the component is disabled, the application quits or its focus changes.
class CurrencyManager : public Component, public SceneSingleton<CurrencyManager> {
public:
    /// Cash stops at the largest finite float rather than overflowing to infinity.
    static constexpr float kMaxCash = std::numeric_limits<float>::max();
    /// Quiet spell before a write, in scaled seconds; the latest change decides.
    static constexpr float kCashSaveDelay = 0.5f;
    static constexpr float kGemSaveDelay = 0.25f;

    float Cash() const { return cash_; }
    float Gem() const { return gem_; }
    /// Stores the balance only: no limit, no notification, nothing marked for saving.
    void AssignCash(float value) { cash_ = value; }
    void AssignGem(float value) { gem_ = value; }

    /// Raised after every cash change with the new balance rounded down.
    Event<float>& CashChanged() { return cashChangedEvent_; }
    /// Raised after every gem change with the new balance as it is.
    Event<float>& GemChanged() { return gemChangedEvent_; }

    void SetCashValue(float value);
    void SetGemValue(float value);
    /// Returns `amount`, not the new balance. The item identifier is not used.
    float IncrementCash(float amount, std::string_view itemID = {});
    /// The item identifier is not used.
    void IncrementGem(float amount, std::string_view itemID = {});

    /// A payment that coins still carry to the counters: the store holds it from now on, so
    /// quitting before they land loses nothing; their credits use it up as they arrive.
    void PromiseCash(float amount);
    void PromiseGem(float amount);
    /// Writes the changed balances now, as a purchase must be kept even if the game quits.
    void SaveNow() { WriteChanged(); }
    float PromisedCash() const { return promisedCash_; }
    float PromisedGem() const { return promisedGem_; }

    /// Scaled seconds until the next write; idle at 0 or below.
    float SaveTimer() const { return saveTimer_; }
    /// Changed since the countdown last wrote it.
    bool IsCashDirty() const { return cashChanged_; }
    bool IsGemDirty() const { return gemChanged_; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnApplicationQuit() override;
    void OnApplicationFocus(bool focused) override;

private:
    void WriteChanged();
    void NotifyCash();

    float cash_ = 0.0f;
    float gem_ = 0.0f;
    Event<float> cashChangedEvent_;
    Event<float> gemChangedEvent_;
    float saveTimer_ = 0.0f;
    bool cashChanged_ = false;
    bool gemChanged_ = false;
    float promisedCash_ = 0.0f;
    float promisedGem_ = 0.0f;
};

}  // namespace cf

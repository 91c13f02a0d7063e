#include "economy/CurrencyManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>

#include "core/SettingsKeys.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/store/SettingsEntry.h"

namespace cf {
namespace {

std::string Describe(const SettingsEntry& entry) {
    if (const int* i = std::get_if<int>(&entry.value)) {
        return "the int " + std::to_string(*i);
    }
    if (const std::string* s = std::get_if<std::string>(&entry.value)) {
        return "the string \"" + *s + "\"";
    }
    return "a float";
}

/// The stored balance, or 0. A value of another type or below 0 is reported with what it
/// held, since the next save replaces it.
float ReadBalance(std::string_view key) {
    SettingsStore& store = Engine::Current().Settings();
    if (!store.HasKey(key)) {
        return 0.0f;
    }
    // NaN cannot be stored, so it tells a value of another type from any stored float.
    const float value = store.GetFloat(key, std::nanf(""));
    if (value >= 0.0f) {
        return value;
    }
    if (!std::isnan(value)) {
        // No flow spends below zero, so a negative balance was written by something else; a
        // player starting in debt could never buy again.
        LogError("settings key \"" + std::string(key) + "\" holds the balance " +
                 std::to_string(value) + ", below 0; the balance starts at 0");
        return 0.0f;
    }
    for (const SettingsEntry& entry : store.All()) {
        if (entry.key == key) {
            LogError("settings key \"" + std::string(key) + "\" holds " + Describe(entry) +
                     " instead of a float; the balance starts at 0 and replaces it at the next "
                     "save");
        }
    }
    return 0.0f;
}

}  // namespace

void CurrencyManager::OnCreate() {
    if (!RegisterSingleton()) {
        return;
    }
    // Loading goes through the setters, so both balances are announced and flagged for writing.
    // The gem call comes last and leaves the shared countdown at 0.25 rather than 0.5.
    SetCashValue(ReadBalance(keys::kCash));
    SetGemValue(ReadBalance(keys::kGem));
}

void CurrencyManager::SetCashValue(float value) {
    saveTimer_ = kCashSaveDelay;
    cashChanged_ = true;
    cash_ = std::min(value, kMaxCash);
    NotifyCash();
}

void CurrencyManager::SetGemValue(float value) {
    saveTimer_ = kGemSaveDelay;
    gemChanged_ = true;
    gem_ = value;
    gemChangedEvent_.Raise(gem_);
}

float CurrencyManager::IncrementCash(float amount, std::string_view /*itemID*/) {
    saveTimer_ = kCashSaveDelay;
    cashChanged_ = true;
    cash_ = std::min(cash_ + amount, kMaxCash);
    // With 50 promised, a credit of 20 leaves 30 and a credit of 60 leaves 0. A negative amount
    // lowers the balance but leaves the promise alone.
    promisedCash_ = std::max(0.0f, promisedCash_ - std::max(amount, 0.0f));
    NotifyCash();
    return amount;
}

void CurrencyManager::IncrementGem(float amount, std::string_view /*itemID*/) {
    saveTimer_ = kGemSaveDelay;
    gemChanged_ = true;
    gem_ += amount;
    promisedGem_ = std::max(0.0f, promisedGem_ - std::max(amount, 0.0f));
    gemChangedEvent_.Raise(gem_);
}

// Writes at once instead of starting the countdown. The flag stays set afterwards, so later writes
// store the balance again until a countdown ends.
void CurrencyManager::PromiseCash(float amount) {
    promisedCash_ += std::max(amount, 0.0f);
    cashChanged_ = true;
    WriteChanged();
}

void CurrencyManager::PromiseGem(float amount) {
    promisedGem_ += std::max(amount, 0.0f);
    gemChanged_ = true;
    WriteChanged();
}

void CurrencyManager::NotifyCash() {
    // Only the announced value is floored. Credits of 0.5 on a balance of 10 announce 10 and then
    // 11, because cash_ keeps the fraction.
    cashChangedEvent_.Raise(std::floor(cash_));
}

void CurrencyManager::OnUpdate() {
    if (saveTimer_ <= 0.0f) {
        return;
    }
    saveTimer_ -= Engine::Current().GetTime().DeltaTime();
    if (saveTimer_ > 0.0f) {
        return;
    }
    WriteChanged();
    // Flags are cleared here alone; an early write through WriteChanged leaves them set and is
    // repeated when the countdown ends.
    cashChanged_ = false;
    gemChanged_ = false;
}

void CurrencyManager::OnDisable() {
    WriteChanged();
}

void CurrencyManager::OnApplicationQuit() {
    WriteChanged();
}

void CurrencyManager::OnApplicationFocus(bool /*focused*/) {
    WriteChanged();
}

void CurrencyManager::WriteChanged() {
    SettingsStore& store = Engine::Current().Settings();
    if (gemChanged_) {
        store.SetFloat(keys::kGem, gem_ + promisedGem_);
    }
    if (cashChanged_) {
        // Both parts are finite on their own, yet their sum can overflow to infinity, so the limit
        // is applied again.
        store.SetFloat(keys::kCash, std::min(cash_ + promisedCash_, kMaxCash));
    }
}

}  // namespace cf

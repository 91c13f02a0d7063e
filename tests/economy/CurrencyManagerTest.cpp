#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/ProcessState.h"
#include "economy/CurrencyManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/store/SettingsStore.h"
#include "support/TestLevel.h"

namespace cf {
namespace {

constexpr float kFrame = 0.05f;

class CurrencyManagerTest : public test::LevelTest {
protected:
    CurrencyManagerTest() { frameSeconds = kFrame; }

    CurrencyManager& Make() {
        object = &engine.CreateObject("CurrencyManager");
        CurrencyManager& manager = object->AddComponent<CurrencyManager>();
        listening.push_back(
            manager.CashChanged().Subscribe([this](float v) { cashHeard.push_back(v); }));
        listening.push_back(
            manager.GemChanged().Subscribe([this](float v) { gemHeard.push_back(v); }));
        return manager;
    }
    /// The stored value, or -1 when nothing is stored.
    float Stored(std::string_view key) { return engine.Settings().GetFloat(key, -1.0f); }

    GameObject* object = nullptr;
    std::vector<float> cashHeard;
    std::vector<float> gemHeard;
    std::vector<Subscription> listening;
};

TEST_F(CurrencyManagerTest, APromisedPaymentIsStoredAtOnceAndUsedUpByTheCredits) {
    engine.Settings().SetFloat("Cash", 20.0f);
    CurrencyManager& currency = Make();
    Step(10);
    currency.PromiseCash(100.0f);
    currency.PromiseGem(3.0f);
    EXPECT_EQ(Stored("Cash"), 120.0f) << "a quit now keeps the payment";
    EXPECT_EQ(Stored("Gem"), 3.0f);
    EXPECT_EQ(currency.Cash(), 20.0f) << "the counter waits for the coins";

    currency.IncrementCash(60.0f);
    Step(20);
    EXPECT_EQ(Stored("Cash"), 120.0f) << "a save while coins fly keeps what they still carry";
    currency.IncrementCash(40.0f);
    currency.IncrementGem(3.0f);
    Step(20);
    EXPECT_EQ(currency.PromisedCash(), 0.0f);
    EXPECT_EQ(Stored("Cash"), 120.0f);
    EXPECT_EQ(Stored("Gem"), 3.0f);
    currency.IncrementCash(5.0f);
    Step(20);
    EXPECT_EQ(Stored("Cash"), 125.0f) << "later credits are not taken for the payment";
}

TEST_F(CurrencyManagerTest, FirstRunWritesZeroBalancesAfterAQuarterSecondOfPlay) {
    CurrencyManager& currency = Make();
    EXPECT_EQ(currency.Cash(), 0.0f);
    EXPECT_EQ(currency.Gem(), 0.0f);
    EXPECT_FLOAT_EQ(currency.SaveTimer(), 0.25f);
    Step(4);
    EXPECT_FALSE(engine.Settings().HasKey("Cash"));
    Step(2);
    EXPECT_EQ(Stored("Cash"), 0.0f);
    EXPECT_EQ(Stored("Gem"), 0.0f);
    EXPECT_FALSE(currency.IsCashDirty());
    EXPECT_FALSE(currency.IsGemDirty());
}

TEST_F(CurrencyManagerTest, RestoresStoredBalances) {
    engine.Settings().SetFloat("Cash", 1234.5f);
    engine.Settings().SetFloat("Gem", 7.25f);
    CurrencyManager& currency = Make();
    EXPECT_EQ(currency.Cash(), 1234.5f);
    EXPECT_EQ(currency.Gem(), 7.25f);
}

TEST_F(CurrencyManagerTest, WronglyTypedStoredBalancesReadAsZeroAndAreReported) {
    struct Case {
        std::string key;
        bool asInt;
        std::string message;
    };
    const Case cases[] = {
        {"Cash", true, "settings key \"Cash\" holds the int 40 instead of a float"},
        {"Cash", false, "settings key \"Cash\" holds the string \"40coins\" instead of a float"},
        {"Gem", false, "settings key \"Gem\" holds the string \"40coins\" instead of a float"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        engine.Settings().DeleteAll();
        if (c.asInt) {
            engine.Settings().SetInt(c.key, 40);
        } else {
            engine.Settings().SetString(c.key, "40coins");
        }
        LogCapture log;
        CurrencyManager& currency = Make();
        EXPECT_EQ(currency.Cash(), 0.0f);
        EXPECT_EQ(currency.Gem(), 0.0f);
        EXPECT_TRUE(log.Contains(c.message));
        Step(6);
        EXPECT_EQ(Stored(c.key), 0.0f);
        engine.Destroy(object);
        Step(1);
    }
}

TEST_F(CurrencyManagerTest, AnnouncesCashRoundedDownAndGemsAsTheyAre) {
    CurrencyManager& currency = Make();
    currency.SetCashValue(12.75f);
    currency.SetGemValue(12.75f);
    EXPECT_EQ(cashHeard.back(), 12.0f);
    EXPECT_EQ(gemHeard.back(), 12.75f);
    EXPECT_EQ(currency.Cash(), 12.75f);

    EXPECT_EQ(currency.IncrementCash(5.0f), 5.0f);
    EXPECT_EQ(currency.IncrementCash(-3.0f, "Refund"), -3.0f);
    EXPECT_EQ(currency.Cash(), 14.75f);
    EXPECT_EQ(cashHeard.back(), 14.0f);
    currency.IncrementGem(0.5f, "Reward");
    EXPECT_EQ(gemHeard.back(), 13.25f);
}

TEST_F(CurrencyManagerTest, CashStopsAtTheLargestFloatAndGemsHaveNoLimit) {
    CurrencyManager& currency = Make();
    const float inf = std::numeric_limits<float>::infinity();
    currency.IncrementCash(inf);
    EXPECT_EQ(currency.Cash(), CurrencyManager::kMaxCash);
    currency.SetCashValue(inf);
    EXPECT_EQ(currency.Cash(), CurrencyManager::kMaxCash);
    currency.IncrementGem(inf, "");
    EXPECT_EQ(currency.Gem(), inf);
    // A direct assignment stores the value as it is and tells no one.
    const std::size_t heard = cashHeard.size();
    currency.AssignCash(inf);
    EXPECT_EQ(currency.Cash(), inf);
    EXPECT_EQ(cashHeard.size(), heard);
}

TEST_F(CurrencyManagerTest, TheLatestChangeDecidesWhenBothBalancesAreWritten) {
    CurrencyManager& currency = Make();
    Step(6);
    // Three increments 0.2 s apart: one write, 0.5 s after the third.
    for (int i = 0; i < 3; ++i) {
        currency.IncrementCash(10.0f);
        Step(4);
        EXPECT_EQ(Stored("Cash"), 0.0f);
    }
    Step(5);
    EXPECT_EQ(Stored("Cash"), 0.0f);
    Step(2);
    EXPECT_EQ(Stored("Cash"), 30.0f);

    // A gem change after a cash change shortens the wait, and both are written together.
    currency.IncrementCash(5.0f);
    Step(2);
    currency.IncrementGem(2.0f, "");
    Step(4);
    EXPECT_EQ(Stored("Cash"), 30.0f);
    Step(2);
    EXPECT_EQ(Stored("Cash"), 35.0f);
    EXPECT_EQ(Stored("Gem"), 2.0f);
}

TEST_F(CurrencyManagerTest, PauseHoldsTheCountdownAndImmediateWritesKeepTheChangeMarked) {
    CurrencyManager& currency = Make();
    Step(6);
    engine.GetTime().SetTimeScale(0.0f);
    currency.IncrementCash(40.0f);
    Step(40);
    EXPECT_EQ(Stored("Cash"), 0.0f);
    EXPECT_FLOAT_EQ(currency.SaveTimer(), 0.5f);

    engine.NotifyFocus(false);
    EXPECT_EQ(Stored("Cash"), 40.0f);
    EXPECT_TRUE(currency.IsCashDirty());
    // Regaining focus writes the same value again, since the mark stays.
    engine.Settings().SetFloat("Cash", 1.0f);
    engine.NotifyFocus(true);
    EXPECT_EQ(Stored("Cash"), 40.0f);
    // The gem balance was written by the countdown already and is left alone.
    engine.Settings().SetFloat("Gem", 9.0f);
    engine.NotifyQuit();
    EXPECT_EQ(Stored("Gem"), 9.0f);

    // Play resumes: the countdown goes on where it stood.
    engine.GetTime().SetTimeScale(1.0f);
    engine.Settings().SetFloat("Cash", 1.0f);
    Step(11);
    EXPECT_EQ(Stored("Cash"), 40.0f);
    EXPECT_FALSE(currency.IsCashDirty());
}

TEST_F(CurrencyManagerTest, DisablingWritesAtOnce) {
    CurrencyManager& currency = Make();
    Step(6);
    currency.IncrementGem(3.0f, "");
    object->SetActive(false);
    EXPECT_EQ(Stored("Gem"), 3.0f);
}

}  // namespace
}  // namespace cf

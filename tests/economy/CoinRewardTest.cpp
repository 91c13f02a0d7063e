#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <memory>
#include <string>
#include <vector>

#include "combat/ResourceManager.h"
#include "content/templates/CurrencyTemplates.h"
#include "content/templates/FlowScreenTemplates.h"
#include "content/templates/ScreenTemplates.h"
#include "core/GameManager.h"
#include "core/ProcessState.h"
#include "economy/Coin.h"
#include "economy/CurrencyManager.h"
#include "feedback/AudioManager.h"
#include "feedback/HapticManager.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Animator.h"
#include "platform/scene/Input.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "screens/CurrencyCanvas.h"
#include "screens/UICanvasManager.h"
#include "support/TestLevel.h"

namespace cf {
namespace {

/// A level with the balances, the coin pool, the sound manager, the game manager and the
/// currency display built from its template and handed to the screen manager. The first
/// frame has run.
class CoinReward : public test::LevelTest {
protected:
    CoinReward() {
        engine.Settings().SetFloat("Cash", 1234.9f);
        engine.Settings().SetFloat("Gem", 12.75f);

        engine.BeginBuild();
        currency = &engine.CreateObject("CurrencyManager").AddComponent<CurrencyManager>();
        AddResources({{{std::string(CurrencyCanvas::kCoinPoolTag), MakeCoinTemplate(), 2}}});
        AudioManagerSettings sounds;
        sounds.playMusic = false;
        AddSounds({"Coin", "SpawnCoins"}, std::move(sounds));
        AddGame();
        UICanvasManager& manager = AddScreens();
        screens = &manager.GetGameObject();
        display = engine.Instantiate(MakeCurrencyCanvasTemplate(), screens)
                      .GetComponent<CurrencyCanvas>();
        manager.SetCurrencyCanvas(display);
        engine.EndBuild();
        Step();
    }

    /// Frames until no coin of the display is left, at most `limit`; the frames run.
    int FlyAll(int limit = 600) {
        int frames = 0;
        while (!display->AllCurrentlyExistingCoins().empty() && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }
    std::vector<float> Values(const std::vector<Coin*>& coins) const {
        std::vector<float> values;
        for (const Coin* coin : coins) {
            values.push_back(coin->Value());
        }
        return values;
    }
    long Count(HapticPreset preset) const {
        const auto& played = HapticManager::HapticsPlayed();
        return std::count(played.begin(), played.end(), preset);
    }
    long Count(const std::string& sound) const {
        const auto& started = AudioManager::SoundsStarted();
        return std::count(started.begin(), started.end(), sound);
    }
    GameObject& Find(const std::string& path) const {
        GameObject* object = display->GetGameObject().FindChild(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }

    CurrencyManager* currency = nullptr;
    GameObject* screens = nullptr;
    CurrencyCanvas* display = nullptr;
};

TEST(CoinSplit, EveryCoinGetsTheWholeShareAndTheFractionsGoToTheRemainder) {
    struct Case {
        float total;
        int coins;
        float each;
        float remainder;
    };
    const Case cases[] = {
        {103.0f, 5, 20.0f, 3.0f},
        {100.0f, 4, 25.0f, 0.0f},
        // Half a coin rounds to even.
        {7.5f, 1, 7.0f, 0.0f},
        {12.6f, 1, 12.0f, 1.0f},
    };
    for (const Case& c : cases) {
        float each = -1.0f;
        float remainder = -1.0f;
        Coin::CalculateCoinSpawnInformation(c.total, c.coins, each, remainder);
        EXPECT_EQ(each, c.each) << c.total << " over " << c.coins;
        EXPECT_EQ(remainder, c.remainder) << c.total << " over " << c.coins;
    }
}

TEST_F(CoinReward, CountersShowTheStoredBalancesAsShortMoneyText) {
    EXPECT_TRUE(display->HasInitialized());
    EXPECT_EQ(display->CashText()->text, "1.23K");
    EXPECT_EQ(display->GemText()->text, "12");
    currency->IncrementCash(1000000.0f);
    EXPECT_EQ(display->CashText()->text, "1.00M");
    EXPECT_EQ(display->LastCheckedCashValue(), 1001234.0f);
    currency->IncrementGem(1000.0f, "");
    EXPECT_EQ(display->GemText()->text, "1.01K");
}

TEST_F(CoinReward, PayoutIsSplitOverOneCoinPerStartedTwentyFiveUpToFive) {
    struct Case {
        float payout;
        int overrideCount;
        std::vector<float> values;
    };
    const Case cases[] = {
        {100.0f, -1, {25, 25, 25, 25}},
        {101.0f, -1, {20, 20, 20, 20, 21}},
        {1000.0f, -1, {200, 200, 200, 200, 200}},
        {24.0f, -1, {24}},
        {103.0f, 5, {20, 20, 20, 20, 23}},
        {50.0f, 2, {25, 25}},
        {0.0f, -1, {}},
        {-30.0f, -1, {}},
        {100.0f, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.payout) + " override " + std::to_string(c.overrideCount));
        const long haptics = Count(HapticPreset::MediumImpact);
        const std::vector<Coin*> coins =
            display->SpawnCurrency(c.payout, CurrencyCanvas::ScreenCenter(), "Test",
                                   c.overrideCount, false, CurrencyType::Coin);
        EXPECT_EQ(Values(coins), c.values);
        EXPECT_EQ(display->AllCurrentlyExistingCoins().size(), coins.size());
        // The haptic plays even when nothing is paid.
        EXPECT_EQ(Count(HapticPreset::MediumImpact), haptics + 1);
        for (Coin* coin : coins) {
            EXPECT_EQ(coin->AnalyticsString(), "Test");
            EXPECT_EQ(&coin->GetGameObject().GetTransform().Parent()->GetTransform(),
                      &display->GetGameObject().GetTransform());
            EXPECT_EQ(coin->TargetTransform(), display->CoinTargetTransform());
            coin->GetGameObject().SetActive(false);
        }
        EXPECT_TRUE(display->AllCurrentlyExistingCoins().empty());
    }
    EXPECT_EQ(Count(std::string("SpawnCoins")), 1);
    EXPECT_EQ(currency->Cash(), 1234.9f);
}

TEST_F(CoinReward, CoinsFlyWhilePausedAndCreditEachValueOnce) {
    int cashNotes = 0;
    const Subscription listening =
        currency->CashChanged().Subscribe([&cashNotes](float) { ++cashNotes; });
    game->AddPause(this);
    ASSERT_EQ(engine.GetTime().TimeScale(), 0.0f);
    const float before = currency->Cash();

    const std::vector<Coin*> coins = display->SpawnCurrency(101.0f, CurrencyCanvas::ScreenCenter(),
                                                            "Win", -1, false, CurrencyType::Coin);
    ASSERT_EQ(coins.size(), 5u);
    // Without a burst the coin homes in at once, from speed 0 towards six screen heights.
    const float screenHeight = static_cast<float>(engine.GetInput().ScreenSize().y);
    EXPECT_EQ(coins[0]->Speed(), 0.0f);
    const glm::vec2 start = coins[0]->ScreenPosition();
    Step(1);
    EXPECT_FLOAT_EQ(coins[0]->Speed(), 6.0f * screenHeight * 4.0f * frameSeconds);
    const glm::vec2 target = UiRect::PixelRectOf(display->CoinTargetTransform()->Owner()).Center();
    EXPECT_LT(glm::length(target - coins[0]->ScreenPosition()), glm::length(target - start));

    const long haptics = Count(HapticPreset::MediumImpact);
    EXPECT_LT(FlyAll(), 600);
    EXPECT_FLOAT_EQ(currency->Cash(), before + 101.0f);
    EXPECT_EQ(cashNotes, 5);
    // Each arrival taps twice: once on arrival, once when crediting.
    EXPECT_EQ(Count(HapticPreset::MediumImpact), haptics + 10);
    for (const Coin* coin : coins) {
        EXPECT_FALSE(coin->GetGameObject().ActiveSelf());
    }
    Step(30);
    EXPECT_EQ(cashNotes, 5);
    // The sounds keep their spacing on unscaled time while paused.
    EXPECT_GE(Count(std::string("Coin")), 1);

    // The pool hands the same coins out again, and they credit once more.
    const std::vector<Coin*> again = display->SpawnCurrency(50.0f, CurrencyCanvas::ScreenCenter(),
                                                            "Win", -1, false, CurrencyType::Coin);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_NE(std::find(coins.begin(), coins.end(), again[0]), coins.end());
    FlyAll();
    EXPECT_FLOAT_EQ(currency->Cash(), before + 151.0f);
    EXPECT_EQ(cashNotes, 7);
}

TEST_F(CoinReward, BurstCoinsSpreadFirstThenReachTheGemCounter) {
    const std::vector<Coin*> coins = display->SpawnCurrency(40.0f, CurrencyCanvas::ScreenCenter(),
                                                            "Gift", 2, true, CurrencyType::Gem);
    ASSERT_EQ(coins.size(), 2u);
    const float screenWidth = static_cast<float>(engine.GetInput().ScreenSize().x);
    for (const Coin* coin : coins) {
        const glm::vec3 burst = coin->AdditionalMovementVector();
        EXPECT_EQ(burst.z, 0.0f);
        EXPECT_LE(glm::length(burst), 4500.0f * screenWidth / 1080.0f);
        EXPECT_EQ(coin->TargetTransform(), display->GemTargetTransform());
    }
    const glm::vec2 start = coins[0]->ScreenPosition();
    const glm::vec3 burst = coins[0]->AdditionalMovementVector();
    Step(1);
    if (glm::length(burst) >= Coin::kBurstEndSpeed) {
        EXPECT_NEAR(glm::length(coins[0]->ScreenPosition() - start),
                    glm::length(burst) * frameSeconds, 1e-3f);
    }
    EXPECT_LT(FlyAll(), 600);
    EXPECT_FLOAT_EQ(currency->Gem(), 12.75f + 40.0f);
    EXPECT_FLOAT_EQ(currency->Cash(), 1234.9f);
    EXPECT_EQ(display->GemText()->text, "52");
}

TEST_F(CoinReward, ACoinDisabledBeforeArrivingCreditsNothing) {
    const std::vector<Coin*> coins = display->SpawnCurrency(25.0f, CurrencyCanvas::ScreenCenter(),
                                                            "Lost", -1, false, CurrencyType::Coin);
    ASSERT_EQ(coins.size(), 1u);
    int told = 0;
    const Subscription listening =
        coins[0]->OnCoinDestroyed().Subscribe([&told](Coin&) { ++told; });
    coins[0]->GetGameObject().SetActive(false);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(display->AllCurrentlyExistingCoins().empty());
    Step(120);
    EXPECT_EQ(currency->Cash(), 1234.9f);
    EXPECT_EQ(told, 1);
}

TEST_F(CoinReward, AnUnpooledCoinIsDestroyedOnArrivalAfterOneCredit) {
    GameObject& object = engine.CreateObject("LooseCoin", &display->GetGameObject());
    UiRect& rect = object.AddComponent<UiRect>();
    rect.sizeDelta = {30.0f, 30.0f};
    Coin& coin = object.AddComponent<Coin>(CoinSettings{.deactivateOnRemove = false});
    coin.SetValue(7.0f);
    coin.StartMoving(CurrencyType::Coin);
    const Ref<GameObject> handle(&object);
    for (int i = 0; i < 600 && handle; ++i) {
        Step();
    }
    EXPECT_FALSE(handle);
    EXPECT_FLOAT_EQ(currency->Cash(), 1234.9f + 7.0f);
}

TEST_F(CoinReward, DisplayComesInWhenTheLevelIsWonAndLeavesWhenPlayStarts) {
    Animator& anim = *display->GetGameObject().GetComponent<Animator>();
    // The first run opens the colour choice, which leaves the display hidden.
    EXPECT_EQ(game->CurrentGameState(), GameState::Color);
    EXPECT_FALSE(anim.GetBool("Active"));
    Step(30);
    EXPECT_EQ(anim.CurrentStateName(), "Hidden");

    display->SetCashAnimationPosition(true);
    game->SetGameState(GameState::EndGame);
    EXPECT_TRUE(anim.GetBool("Active"));
    EXPECT_FALSE(anim.GetBool("CashHigh"));
    Step(30);
    EXPECT_EQ(anim.CurrentStateName(), "Shown");

    // Nothing leaves a won level; the manager is set back by hand to see the display leave.
    game->SetCurrentGameState(GameState::InGame);
    game->SetGameState(GameState::Color);
    EXPECT_TRUE(anim.GetBool("Active"));

    game->SetGameState(GameState::InGame);
    EXPECT_FALSE(anim.GetBool("Active"));
    Step(30);
    EXPECT_EQ(anim.CurrentStateName(), "Hidden");
    // Hiding is the animation's work: the display itself stays active.
    EXPECT_TRUE(display->GetGameObject().ActiveSelf());
}

TEST_F(CoinReward, CountersStayClearOfTheHudAndTheSettingsButton) {
    engine.BeginBuild();
    GameObject& hud = engine.Instantiate(MakeInGameCanvasTemplate(), screens);
    GameObject& overlay = engine.Instantiate(MakeSettingsOverlayTemplate(), screens);
    engine.EndBuild();
    const std::vector<GameObject*> others = {
        hud.FindChild("TerritoryBar"), hud.FindChild("LevelCaption"), hud.FindChild("UpgradeMeter"),
        overlay.FindChild("SettingsButton")};
    const auto overlaps = [](const UiPixelRect& a, const UiPixelRect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    };
    const auto checkClear = [&](const char* where) {
        for (const char* counter : {"Counters/Cash", "Counters/Gem"}) {
            const UiPixelRect rect = UiRect::PixelRectOf(Find(counter));
            const glm::vec2 screen(engine.GetInput().ScreenSize());
            EXPECT_GE(rect.min.x, 0.0f) << counter << " " << where;
            EXPECT_LE(rect.max.x, screen.x) << counter << " " << where;
            EXPECT_GE(rect.min.y, 0.0f) << counter << " " << where;
            for (const GameObject* other : others) {
                ASSERT_NE(other, nullptr);
                EXPECT_FALSE(overlaps(rect, UiRect::PixelRectOf(*other)))
                    << counter << " " << where << " overlaps " << other->Name();
            }
        }
    };
    game->SetGameState(GameState::EndGame);
    Step(30);
    checkClear("low");
    display->SetCashAnimationPosition(true);
    Step(30);
    ASSERT_EQ(display->GetGameObject().GetComponent<Animator>()->CurrentStateName(), "High");
    checkClear("high");
}

TEST_F(CoinReward, PlusMarksAndCountersSwitchOnRequest) {
    display->ActivatePlus();
    EXPECT_TRUE(Find("Counters/Cash/CashPlus").ActiveSelf());
    EXPECT_TRUE(Find("Counters/Gem/GemPlus").ActiveSelf());
    display->DeactivatePlus();
    EXPECT_FALSE(Find("Counters/Cash/CashPlus").ActiveSelf());
    display->SetDisplayActivations(false, true, true, true);
    EXPECT_FALSE(Find("Counters/Gem").ActiveSelf());
    EXPECT_TRUE(Find("Counters/Cash").ActiveSelf());
}

}  // namespace
}  // namespace cf

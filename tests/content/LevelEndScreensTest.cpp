#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "economy/CurrencyManager.h"
#include "platform/core/Log.h"
#include "platform/core/Task.h"
#include "platform/scene/Animator.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/SettingsStore.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"
#include "screens/SuccessGameMultiplierController.h"

namespace cf {
namespace {

class SuccessScreen : public FlowTest {
protected:
    SuccessScreen() {
        Store().SetInt("HasPlayerSelectedColor", 1);
        AddGame();
        engine.Step(kFrame);
    }
    bool BootRequested() {
        Step(3);
        return engine.Scenes().Find("SceneInitialization") != nullptr;
    }
    // Below every widget and label of the screen.
    static constexpr glm::vec2 kEmptySpot{270.0f, 900.0f};
};

TEST_F(SuccessScreen, WinOpensItAndTheFirstTapAfterTheEntranceReloadsTheBoot) {
    game->SetGameState(GameState::EndGame);
    EXPECT_EQ(StackNames(), std::vector<std::string>{"SuccessGameCanvas"});
    EXPECT_EQ(Store().GetInt("TotalLevelsPlayed", -1), 1);
    // Paused on purpose: the entrance and the sweep run on unscaled time.
    game->AddPause(this);

    Tap(kEmptySpot);
    EXPECT_FALSE(screens.success->CanContinue());
    EXPECT_FALSE(BootRequested()) << "a tap during the entrance is ignored";

    Step(static_cast<int>(kSuccessEntranceSeconds / kFrame) + 2);
    ASSERT_TRUE(screens.success->CanContinue());
    bool tweenCompleted = false;
    Tweens().Value(0.0f, 1.0f, 5.0f, [](float) {}).OnComplete([&] { tweenCompleted = true; });
    ASSERT_GT(Tweens().ActiveCount(), 0);

    Tap(kEmptySpot);
    EXPECT_EQ(screens.success->Multiplier(), 1) << "a tap without STOP! pays the reward once";
    // With no counter to fly to, the reward is credited at once and the screen moves on.
    Step(1);
    EXPECT_EQ(Tweens().ActiveCount(), 0);
    EXPECT_FALSE(tweenCompleted) << "tweens are stopped, not completed";
    EXPECT_TRUE(BootRequested());
    EXPECT_EQ(engine.Scenes().Find("Main"), nullptr) << "the boot replaces every scene";
}

TEST_F(SuccessScreen, StopPaysTheRewardTimesTheZoneAndSavesItBeforeTheCoinsLand) {
    CurrencyManager& currency = engine.CreateObject("Currency").AddComponent<CurrencyManager>();
    Store().SetFloat("Cash", 10.0f);
    currency.SetCashValue(10.0f);
    screens.success->SetReward(40, 3);
    game->SetGameState(GameState::EndGame);
    Step(static_cast<int>(kSuccessEntranceSeconds / kFrame) + 2);
    ASSERT_TRUE(screens.success->CanContinue());

    Tap(CentreOf("SettingsButton"));
    EXPECT_FALSE(screens.success->IsPaid()) << "a tap on a button pays nothing";
    SuccessGameMultiplierController* sweep = screens.success->MultiplierController();
    const int zone = sweep->CurrentMultiplier();
    ASSERT_GT(zone, 1);
    Tap(CentreOf("MultiplierStopButton"));
    EXPECT_EQ(sweep->Anim()->GetFloat("Speed"), 0.0f);
    EXPECT_EQ(screens.success->Multiplier(), zone);
    EXPECT_EQ(screens.success->Paid(), 40.0f * static_cast<float>(zone));
    EXPECT_EQ(Store().GetFloat("Cash", 0.0f), 10.0f + 40.0f * static_cast<float>(zone));
    EXPECT_EQ(Store().GetFloat("Gem", 0.0f), 3.0f);

    screens.success->PayReward(5);
    Tap(kEmptySpot);
    EXPECT_EQ(currency.Cash(), 10.0f + 40.0f * static_cast<float>(zone)) << "paid once";
    EXPECT_EQ(currency.Gem(), 3.0f);
}

TEST_F(SuccessScreen, SweepReportsItsZonesUntilStopped) {
    game->SetGameState(GameState::EndGame);
    SuccessGameMultiplierController* sweep = screens.success->MultiplierController();
    std::vector<int> seen;
    for (int i = 0; i < 120; ++i) {
        engine.Step(kFrame);
        if (seen.empty() || seen.back() != sweep->CurrentMultiplier()) {
            seen.push_back(sweep->CurrentMultiplier());
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 5, 3, 2, 3, 5, 3, 2}));

    sweep->StopThis();
    const int frozen = sweep->CurrentMultiplier();
    const std::string state = sweep->Anim()->CurrentStateName();
    const float at = sweep->Anim()->NormalizedTime();
    Step(90);
    EXPECT_EQ(sweep->CurrentMultiplier(), frozen);
    EXPECT_EQ(sweep->Anim()->NormalizedTime(), at);
}

TEST_F(SuccessScreen, MalformedZoneEventIsReportedAndKeepsTheMultiplier) {
    SuccessGameMultiplierController* sweep = screens.success->MultiplierController();
    sweep->SetMultiplier(3);
    LogCapture log;
    EXPECT_TRUE(sweep->OnAnimationEvent("SetMultiplier:x5"));
    EXPECT_EQ(sweep->CurrentMultiplier(), 3);
    EXPECT_TRUE(log.Contains("'SetMultiplier:x5' does not end in a whole number"));
    EXPECT_FALSE(sweep->OnAnimationEvent("Other"));
}

TEST_F(SuccessScreen, DeactivatePlaysTheExitThenHides) {
    game->SetGameState(GameState::EndGame);
    Step(5);
    screens.manager->DeactivateCanvas<SuccessGameCanvas>();
    EXPECT_TRUE(screens.success->GetGameObject().ActiveSelf()) << "the exit is still playing";
    Step(30);
    EXPECT_FALSE(screens.success->GetGameObject().ActiveSelf());
}

using FailScreen = FlowTest;

// A caller that awaits the answer, as a level would.
class ReviveWaiter : public Component {
public:
    std::optional<bool> answer;
    Task<> Wait(FailGameCanvas& screen) { answer = co_await screen.ReviveTask(); }
};

TEST_F(FailScreen, ReviveAnswerIsTheFirstCompletion) {
    enum class Act { None, Revive, Decline };
    struct Case {
        const char* name;
        float actAt;  // seconds after opening
        Act act;
        bool answer;
        float answeredBy;  // seconds after opening
    };
    const std::vector<Case> cases = {
        {"revive at 4.9 s", 4.9f, Act::Revive, true, 4.95f},
        {"decline at once", 0.0f, Act::Decline, false, 0.0f},
        {"offer runs out", 0.0f, Act::None, false, 5.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screens.manager->ActivateCanvas<FailGameCanvas>(true);
        FailGameCanvas& screen = *screens.fail;
        ReviveWaiter& waiter = engine.CreateObject("Waiter").AddComponent<ReviveWaiter>();
        waiter.Wait(screen);
        Animator& anim = *screen.Anim();
        EXPECT_TRUE(anim.GetBool("Revive"));
        float t = 0.0f;
        bool acted = false;
        while (t < 5.3f) {
            if (!acted && t >= c.actAt) {
                acted = true;
                if (c.act == Act::Revive) {
                    screen.OnReviveCompleted();
                } else if (c.act == Act::Decline) {
                    Press("NoThanksButton");
                }
            }
            engine.Step(kFrame);
            t += kFrame;
            if (t < c.answeredBy - 0.05f) {
                EXPECT_FALSE(screen.ReviveTask().IsCompleted()) << "at " << t;
            }
        }
        ASSERT_TRUE(waiter.answer.has_value());
        EXPECT_EQ(*waiter.answer, c.answer);
        EXPECT_EQ(screen.ReviveTask().Result(), c.answer) << "later completions are ignored";
        EXPECT_FALSE(anim.GetBool("Revive")) << "the countdown still ends the offer";
        EXPECT_FLOAT_EQ(screen.FillBarRevive()->FillAmount(), 1.0f);
        engine.Destroy(&waiter.GetGameObject());
        screens.manager->DeactivateCanvas<FailGameCanvas>();
    }
}

TEST_F(FailScreen, ReopeningStartsAFreshOfferAndPauseHoldsTheCountdown) {
    screens.manager->ActivateCanvas<FailGameCanvas>(true);
    FailGameCanvas& screen = *screens.fail;
    Press("NoThanksButton");
    ASSERT_EQ(screen.ReviveTask().Result(), false);
    Step(30);

    screens.manager->DeactivateCanvas<FailGameCanvas>();
    EXPECT_FALSE(screen.GetGameObject().ActiveSelf());
    screens.manager->ActivateCanvas<FailGameCanvas>(true);
    EXPECT_FALSE(screen.ReviveTask().IsCompleted());
    EXPECT_EQ(screen.ReviveTimer(), 0.0f);
    EXPECT_TRUE(screen.Anim()->GetBool("Revive"));

    engine.GetTime().SetTimeScale(0.0f);
    Step(400);
    EXPECT_EQ(screen.ReviveTimer(), 0.0f);
    EXPECT_FALSE(screen.ReviveTask().IsCompleted());
    engine.GetTime().SetTimeScale(1.0f);
    Step(60);
    EXPECT_NEAR(screen.FillBarRevive()->FillAmount(), 0.2f, 0.01f);
    Press("ReviveButton");
    EXPECT_EQ(screen.ReviveTask().Result(), true);
}

TEST_F(FailScreen, PreGameScreenShowsAndHidesThroughTheManager) {
    GameObject& object = screens.preGame->GetGameObject();
    EXPECT_FALSE(object.ActiveSelf());
    screens.manager->ActivateCanvas<PreGameCanvas>(true);
    EXPECT_TRUE(object.ActiveSelf());
    screens.manager->ActivateCanvas<FailGameCanvas>(true);
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_EQ(StackNames(), std::vector<std::string>{"FailGameCanvas"});
}

}  // namespace
}  // namespace cf

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/LevelStars.h"
#include "core/ProcessState.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/AnalyticsService.h"
#include "platform/store/SettingsStore.h"
#include "screens/UICanvasManager.h"
#include "support/RecordingCanvas.h"

namespace cf {
namespace {

// A level scene with the screens the game states open.
class GameFlow : public ::testing::Test {
protected:
    // The process state outlives a single test, so it is reset first; otherwise progress cached by
    // an earlier test would hide this engine's empty store. The canvases are handed to their
    // manager before any game exists, because entering a state opens one of them.
    GameFlow() {
        ResetProcessState();
        engine.Scenes().Register("Main", nullptr);
        engine.Scenes().LoadNow("Main", LoadSceneMode::Single);
        GameObject& screens = engine.CreateObject("Screens");
        manager = &screens.AddComponent<UICanvasManager>();
        std::vector<UICanvasElement*> canvases;
        for (CanvasType type : {CanvasType::SelectColorCanvas, CanvasType::InGameCanvas,
                                CanvasType::UnlockCanvas, CanvasType::SuccessGameCanvas}) {
            canvases.push_back(&engine.CreateObject(std::string(CanvasTypeName(type)), &screens)
                                    .AddComponent<RecordingCanvas>(type, calls));
        }
        manager->SetCanvases(canvases);
    }

    // Adding the component already sets the time scale and the target frame rate and detects a
    // second manager. The starting state comes later, with the first Step().
    GameManager& MakeGame(const char* name = "Game") {
        return engine.CreateObject(name).AddComponent<GameManager>();
    }
    SettingsStore& Store() { return engine.Settings(); }
    std::vector<std::string> Sent() { return engine.Analytics().Sent(); }
    std::vector<std::string> StackNames() const {
        std::vector<std::string> names;
        for (UICanvasElement* canvas : manager->CurrentCanvasStack()) {
            names.emplace_back(CanvasTypeName(canvas->Type()));
        }
        return names;
    }

    Engine engine;
    // Shared by all the canvases, which append their name with + when opened and - when closed, so
    // the list shows the order across screens.
    std::vector<std::string> calls;
    UICanvasManager* manager = nullptr;
};

// The five digits are the number of levels played so far, so these are the events of a player who
// has not won yet.
const std::string kStart0 = R"({"event":"progression","name":"00000","status":"start"})";
const std::string kWin0 = R"({"event":"progression","name":"00000","status":"complete"})";

TEST_F(GameFlow, PauseListDecidesTheTimeScale) {
    enum class Op { Add, Remove };
    struct Step {
        Op op;
        char who;
        float scale;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // The list keeps duplicates, so a pauser that was added twice has to be removed twice before
    // time runs again. Removing one that was never added leaves the others in force.
    const std::vector<Case> cases = {
        {"two pausers",
         {{Op::Add, 'A', 0}, {Op::Add, 'B', 0}, {Op::Remove, 'A', 0}, {Op::Remove, 'B', 1}}},
        {"one pauser twice",
         {{Op::Add, 'A', 0}, {Op::Add, 'A', 0}, {Op::Remove, 'A', 0}, {Op::Remove, 'A', 1}}},
        {"removing a stranger", {{Op::Add, 'A', 0}, {Op::Remove, 'B', 0}}},
        {"removing from an empty list", {{Op::Remove, 'X', 1}}},
    };
    const std::string pausers = "ABX";
    for (const Case& c : cases) {
        GameManager& game = MakeGame();
        // A scale of 0.5 matches neither expected value, so a matching result proves that the call
        // wrote the scale. That matters most for the removal from an empty list, which must set it
        // to 1.
        engine.GetTime().SetTimeScale(0.5f);
        for (const Step& step : c.steps) {
            // Pausers are told apart by address alone. The string outlives the loop, so each
            // letter gives the same address each time.
            const void* who = &pausers[pausers.find(step.who)];
            if (step.op == Op::Add) {
                game.AddPause(who);
            } else {
                game.RemovePause(who);
            }
            EXPECT_EQ(engine.GetTime().TimeScale(), step.scale) << c.name;
            EXPECT_EQ(game.IsPaused(), step.scale == 0.0f) << c.name;
        }
        // Destruction only takes effect in the next step. The step of zero length completes it
        // without advancing the clock, so the next case can make the sole manager.
        engine.Destroy(&game.GetGameObject());
        engine.Step(0.0f);
    }
}

TEST_F(GameFlow, APauseDiesWithItsLevel) {
    GameManager& paused = MakeGame();
    paused.AddPause(this);
    engine.Destroy(&paused.GetGameObject());
    engine.Step(0.0f);
    EXPECT_EQ(engine.GetTime().TimeScale(), 1.0f) << "the scenes between levels run";

    // Time is stopped here without a pauser, as a scene that ended badly might leave it. Creating
    // a manager has to bring the scale back to 1.
    engine.GetTime().SetTimeScale(0.0f);
    GameManager& next = MakeGame();
    EXPECT_FALSE(next.IsPaused());
    EXPECT_EQ(engine.GetTime().TimeScale(), 1.0f) << "whatever the last scene left";
}

TEST_F(GameFlow, ProgressionIsReadOnceAndWrittenThrough) {
    Store().SetInt("TotalLevelsPlayed", 4);
    EXPECT_EQ(GameManager::TotalLevelsPlayed(), 4);
    // Changes the store behind the cache's back, so that the next read shows which of the two
    // answers.
    Store().SetInt("TotalLevelsPlayed", 9);
    Store().DeleteKey("GameStageOn");
    EXPECT_EQ(GameManager::TotalLevelsPlayed(), 4) << "the cache lives for the process";
    GameManager::SetTotalLevelsPlayed(5);
    EXPECT_EQ(Store().GetInt("TotalLevelsPlayed"), 5);
    EXPECT_EQ(GameManager::TotalLevelsPlayed(), 5);
    // Dropping the cache makes the following reads go to the store. GameStageOn was deleted and
    // PlayerColor never written, so both fall back to 0.
    ResetProcessState();
    EXPECT_EQ(GameManager::TotalLevelsPlayed(), 5) << "a new process reads the store again";
    EXPECT_EQ(GameManager::GameStageOn(), 0);
    EXPECT_EQ(GameManager::PlayerColor(), 0);
}

TEST_F(GameFlow, FlagsReadTrueOnlyAtExactlyOne) {
    struct Case {
        int stored;
        bool absent;
        bool expected;
    };
    // The values 2 and -1 show that the flag is compared with 1 and not merely with zero. A
    // missing key counts as false.
    const std::vector<Case> cases = {{0, true, false},
                                     {0, false, false},
                                     {1, false, true},
                                     {2, false, false},
                                     {-1, false, false}};
    for (const Case& c : cases) {
        // Both the cache and the store are cleared; with the reset left out, the flags read in the
        // first case would answer for all the later ones.
        ResetProcessState();
        Store().DeleteAll();
        if (!c.absent) {
            Store().SetInt("DoneTutorial", c.stored);
            Store().SetInt("HasPlayerSelectedColor", c.stored);
        }
        EXPECT_EQ(GameManager::HasDoneTutorial(), c.expected) << c.stored;
        EXPECT_EQ(GameManager::IsTutorialLevel(), !c.expected) << c.stored;
        EXPECT_EQ(GameManager::HasPlayerSelectedColor(), c.expected) << c.stored;
    }
    GameManager::SetHasDoneTutorial(false);
    // The default of -5 tells a stored 0 from a key that is missing.
    EXPECT_EQ(Store().GetInt("DoneTutorial", -5), 0);
}

TEST_F(GameFlow, ChoosingAColourStoresItBeforeTellingListeners) {
    std::vector<std::string> seen;
    const Subscription listening =
        Process().progression.onPlayerColorNumberChanged.Subscribe([&](int color) {
            // Reads the store from inside the notification, so the text records what had been
            // written by then. A default of -1 would show up if the listener ran too early.
            seen.push_back(std::to_string(color) + " stored " +
                           std::to_string(Store().GetInt("PlayerColor", -1)) + " chosen " +
                           std::to_string(Store().GetInt("HasPlayerSelectedColor", -1)));
        });
    GameManager::SetPlayerColor(3);
    // Choosing the same colour again still notifies, so listeners have to cope with a repeated
    // value.
    GameManager::SetPlayerColor(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"3 stored 3 chosen 1", "3 stored 3 chosen 1"}));
    EXPECT_TRUE(GameManager::HasPlayerSelectedColor());
}

TEST_F(GameFlow, FirstRunOpensColourChoiceAndALaterRunStartsPlaying) {
    GameManager& first = MakeGame();
    // With no colour chosen, the first frame opens the colour choice, and no start event is sent
    // until the game enters play.
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(first.CurrentGameState(), GameState::Color);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"SelectColorCanvas"}));
    EXPECT_TRUE(Sent().empty());

    GameManager::SetPlayerColor(2);
    first.SetGameState(GameState::InGame);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"InGameCanvas"}));
    EXPECT_EQ(Sent(), (std::vector<std::string>{kStart0}));

    engine.Destroy(&first.GetGameObject());
    engine.Step(0.0f);
    // Acts out a restart: the cache is gone, but the engine's store still holds the chosen colour,
    // so the next manager goes straight to play.
    ResetProcessState();
    GameManager& next = MakeGame();
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(next.CurrentGameState(), GameState::InGame) << "the choice persists";
}

TEST_F(GameFlow, StateChangeRunsSideEffectsBeforeNotifying) {
    GameManager& game = MakeGame();
    std::vector<std::string> seen;
    // The listener looks at the last canvas call and the number of events at the moment it is
    // told. The first entry therefore proves that the screen was open and the start event sent
    // before the notification.
    const Subscription listening = game.OnGameStateChanged().Subscribe([&](GameState state) {
        seen.push_back(std::to_string(static_cast<int>(state)) + " after " + calls.back() +
                       " with " + std::to_string(Sent().size()) + " events");
    });
    game.SetGameState(GameState::InGame);
    game.SetGameState(GameState::InGame);
    EXPECT_EQ(seen, (std::vector<std::string>{"1 after InGameCanvas+ with 1 events",
                                              "1 after InGameCanvas+ with 2 events"}))
        << "entering the current state again repeats its effects";
    EXPECT_EQ(Sent().back(), kStart0);
}

TEST_F(GameFlow, WinningReportsTheLevelThenAdvancesTheCountersAndShowsSuccess) {
    GameManager& game = MakeGame();
    game.SetGameState(GameState::InGame);
    // Opens a second screen on top of the game's own, so that winning has two screens to close.
    // Clearing the calls afterwards leaves just those made by the win.
    manager->ActivateCanvas(CanvasType::UnlockCanvas, false);
    calls.clear();
    game.SetGameState(GameState::EndGame);

    EXPECT_EQ(Sent().back(), kWin0) << "the win carries the count before it";
    EXPECT_EQ(Store().GetInt("TotalLevelsPlayed"), 1);
    EXPECT_EQ(Store().GetInt("GameStageOn"), 1);
    EXPECT_EQ(Store().GetInt("DoneTutorial"), 1);
    EXPECT_FALSE(GameManager::IsTutorialLevel());
    EXPECT_EQ(calls,
              (std::vector<std::string>{"InGameCanvas-", "UnlockCanvas-", "SuccessGameCanvas+"}));
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"SuccessGameCanvas"}));

    // A won level stays won: no state leaves it and the win is counted once.
    const std::size_t sent = Sent().size();
    calls.clear();
    // Tries all three states from the won level, EndGame included. Winning again is the case that
    // would raise the counters a second time.
    for (GameState state : {GameState::Color, GameState::InGame, GameState::EndGame}) {
        game.SetGameState(state);
    }
    EXPECT_EQ(game.CurrentGameState(), GameState::EndGame);
    EXPECT_EQ(Sent().size(), sent);
    EXPECT_EQ(Store().GetInt("TotalLevelsPlayed"), 1);
    EXPECT_EQ(Store().GetInt("GameStageOn"), 1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"SuccessGameCanvas"}));
}

TEST_F(GameFlow, AWinEarnsStarsAgainstParAndKeepsTheBest) {
    struct Case {
        float seconds;
        int stars;
    };
    for (const Case c : {Case{0.0f, 3}, Case{20.0f, 3}, Case{20.01f, 2}, Case{30.0f, 2},
                         Case{30.01f, 1}, Case{900.0f, 1}}) {
        EXPECT_EQ(LevelStars::ForTime(c.seconds, 20.0f), c.stars) << c.seconds << " s";
    }
    EXPECT_FLOAT_EQ(LevelStars::RewardShare(3), 1.0f);
    EXPECT_FLOAT_EQ(LevelStars::RewardShare(2), 0.75f);
    EXPECT_FLOAT_EQ(LevelStars::RewardShare(1), 0.5f);

    // The win's stars are in the store by the time anyone hears of the win; a worse win
    // later keeps the best.
    auto& stars = engine.CreateObject("Stars").AddComponent<LevelStars>("LevelA", 20.0f);
    GameManager& game = MakeGame();
    game.SetGameState(GameState::InGame);
    game.SetGameTimer(12.0f);
    int storedAtWin = -1;
    const Subscription heard = game.OnGameStateChanged().Subscribe(
        [&](GameState) { storedAtWin = Store().GetInt("Stars_LevelA", -1); });
    game.SetGameState(GameState::EndGame);
    EXPECT_EQ(stars.Earned(), 3);
    EXPECT_EQ(storedAtWin, 3);
    stars.RecordWin(45.0f);
    EXPECT_EQ(stars.Earned(), 1);
    EXPECT_EQ(stars.Best(), 3);

    // A hand-edited store shows as 0 to 3 stars.
    Store().SetInt("Stars_LevelB", 7);
    Store().SetInt("Stars_LevelC", -2);
    EXPECT_EQ(LevelStars::BestOf("LevelB"), 3);
    EXPECT_EQ(LevelStars::BestOf("LevelC"), 0);
}

TEST_F(GameFlow, CountersStopAtTheIntMaximum) {
    // One counter is already at the limit and the other one below it, so a win must leave the
    // first alone and raise the second just once. Adding 1 to INT_MAX would be signed overflow,
    // which C++ leaves undefined.
    Store().SetInt("TotalLevelsPlayed", INT_MAX);
    Store().SetInt("GameStageOn", INT_MAX - 1);
    GameManager& game = MakeGame();
    game.SetGameState(GameState::InGame);
    game.SetGameState(GameState::EndGame);
    EXPECT_EQ(Store().GetInt("TotalLevelsPlayed"), INT_MAX);
    EXPECT_EQ(Store().GetInt("GameStageOn"), INT_MAX);
}

TEST_F(GameFlow, LevelClockRunsOnlyWhilePlayingUnpaused) {
    struct Case {
        GameState state;
        bool paused;
        bool runs;
    };
    const std::vector<Case> cases = {{GameState::InGame, false, true},
                                     {GameState::InGame, true, false},
                                     {GameState::Color, false, false},
                                     {GameState::EndGame, false, false}};
    for (const Case& c : cases) {
        GameManager& game = MakeGame();
        // Lets the manager choose its starting state before the test sets another, since the first
        // frame would otherwise overwrite it. The timer is cleared afterwards, so this frame does
        // not count.
        engine.Step(0.1f);
        game.SetCurrentGameState(c.state);
        game.SetGameTimer(0.0f);
        if (c.paused) {
            game.AddPause(this);
        }
        // Two frames of 0.1 s give a clock of 0.2 s when it runs. In the other cases it must stay
        // at exactly 0.
        engine.Step(0.1f);
        engine.Step(0.1f);
        if (c.runs) {
            EXPECT_NEAR(game.GameTimer(), 0.2f, 1e-5f) << static_cast<int>(c.state);
        } else {
            EXPECT_EQ(game.GameTimer(), 0.0f) << static_cast<int>(c.state) << c.paused;
        }
        // Harmless in the cases that never paused: removing from an empty list just sets the scale
        // to 1.
        game.RemovePause(this);
        engine.Destroy(&game.GetGameObject());
        engine.Step(0.0f);
    }
}

TEST_F(GameFlow, TargetFrameRateFollowsTheDisplayAndFallsBackTo60) {
    engine.GetInput().SetRefreshRate(120);
    GameManager& game = MakeGame();
    EXPECT_EQ(engine.GetTime().TargetFrameRate(), 120);
    engine.Destroy(&game.GetGameObject());
    engine.Step(0.0f);

    // A rate of 0 stands for a display that reports none. The capture starts here and covers two
    // managers that both fall back to 60, yet the message may appear once only.
    engine.GetInput().SetRefreshRate(0);
    LogCapture capture;
    GameManager& second = MakeGame();
    EXPECT_EQ(engine.GetTime().TargetFrameRate(), 60);
    engine.Destroy(&second.GetGameObject());
    engine.Step(0.0f);
    MakeGame();
    EXPECT_EQ(capture.Count("no refresh rate", LogLevel::Info), 1) << "reported once";
}

TEST_F(GameFlow, ASecondManagerNamesBothAndRemovesItself) {
    GameManager& first = MakeGame("First");
    LogCapture capture;
    GameManager& second = MakeGame("Second");
    EXPECT_TRUE(capture.Contains(
        "Instance of this singleton already exists! New: Second | Existing: First"));
    // The second manager is merely marked for destruction, so it can still be read here; it goes
    // with the next step.
    EXPECT_TRUE(second.GetGameObject().IsPendingDestroy());
    EXPECT_EQ(GameManager::Instance(), &first);
    engine.Step(1.0f / 60.0f);
    // No colour is stored, so the first manager opens the colour choice and sends no start event
    // either, which makes the expected count 0.
    EXPECT_EQ(Sent().size(), 0u) << "only the first one starts the level";
}

TEST_F(GameFlow, AnUnregisteredManagerIsFoundWhereverItWaitsInTheLoadedScenes) {
    EXPECT_EQ(GameManager::Instance(), nullptr) << "a scene without one";
    // Inactive, it has not registered itself, but the search finds it, under a parent too.
    GameObject& holder = engine.CreateObject("Holder");
    holder.SetActive(false);
    GameManager& waiting = engine.CreateObject("Waiting", &holder).AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Registered(), nullptr);
    EXPECT_EQ(GameManager::Instance(), &waiting);
    engine.Destroy(&holder);
    engine.Step(0.0f);
    EXPECT_EQ(GameManager::Instance(), nullptr) << "a destroyed one is forgotten";
}

}  // namespace
}  // namespace cf

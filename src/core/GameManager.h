#pragma once

#include <functional>
#include <vector>

#include "core/CanvasType.h"
#include "core/GameState.h"
#include "core/SceneSingleton.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace cf {

/// What the game flow asks of the folders above it, wired in content. Each looks its manager up
/// when called, so a level built by hand is served as the game's own.
struct GameFlowHooks {
    /// Opens a screen with the screen stack cleared.
    std::function<void(CanvasType)> openScreen;
    /// Deletes every peg's saved turret.
    std::function<void()> forgetSavedTurrets;
    /// Deletes the saved levels of the arena's upgrades and its upgrade progress.
    std::function<void()> forgetSavedUpgrades;
};

/// The spine of a level: the game state and the side effects of each change, the pause list
/// that decides the time scale, the level clock, and the progression counters that persist
/// between runs (cached once per process).
class GameManager : public Component, public SceneSingleton<GameManager> {
public:
    /// Tweening room reserved at creation: simple tweens and sequences.
    static constexpr int kReservedTweens = 3750;
    static constexpr int kReservedSequences = 1000;
    /// Target frame rate when the display reports no refresh rate.
    static constexpr int kFallbackFrameRate = 60;

    static GameFlowHooks& Hooks();

    /// Raised at the end of every `SetGameState`, with the new state.
    Event<GameState>& OnGameStateChanged() { return onGameStateChanged_; }
    /// Raised inside the win's transaction: what the level adds to the win (the region
    /// taken, the reward, the end of its boosts) commits with it or not at all.
    Event<>& OnWinSaving() { return onWinSaving_; }

    float GameTimer() const { return gameTimer_; }
    void SetGameTimer(float seconds) { gameTimer_ = seconds; }

    GameState CurrentGameState() const { return currentGameState_; }
    /// Stores the state without any side effect; the game itself uses `SetGameState`.
    void SetCurrentGameState(GameState state) { currentGameState_ = state; }

    /// Enters `state` and runs its side effects (screens, analytics, win bookkeeping), even
    /// when it is the current state already. Once the level is won nothing leaves `EndGame`.
    void SetGameState(GameState state);
    /// The win bookkeeping in one transaction (counters, tutorial flag, saved progress and
    /// `OnWinSaving`), then the success screen.
    void WinGame();

    /// Asked at the first frame once a colour has been chosen: true when it opened a screen
    /// that starts play itself (the pre-game screen), false to start play at once.
    void SetLevelStartPresenter(std::function<bool()> presenter) {
        levelStartPresenter_ = std::move(presenter);
    }

    /// One pause request per call; the same object may pause several times.
    void AddPause(const void* who);
    /// Drops the first request of `who`; the time scale returns to 1 once none is left.
    void RemovePause(const void* who);
    bool IsPaused() const { return !pauseObjects_.empty(); }

    static int GameWorldOn();
    static void SetGameWorldOn(int value);
    static int GameStageOn();
    static void SetGameStageOn(int value);
    static int TotalLevelsPlayed();
    static void SetTotalLevelsPlayed(int value);
    static int PlayerColor();
    /// Stores the colour, marks a colour as chosen and raises the process-wide colour
    /// notification, even for the colour already stored.
    static void SetPlayerColor(int color);
    static bool HasPlayerSelectedColor();
    static void SetHasPlayerSelectedColor(bool value);
    static bool HasDoneTutorial();
    static void SetHasDoneTutorial(bool value);
    static bool IsTutorialLevel() { return !HasDoneTutorial(); }
    /// `count` + 1, staying at the int maximum: the progression counters never wrap round.
    static int CountedOnce(int count);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    /// A player who switches away expects the level to wait: the focus loss holds a pause
    /// until the focus returns.
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

private:
    Event<GameState> onGameStateChanged_;
    Event<> onWinSaving_;
    float gameTimer_ = 0.0f;
    GameState currentGameState_ = GameState::Color;
    std::vector<const void*> pauseObjects_;
    std::function<bool()> levelStartPresenter_;
    bool registered_ = false;
};

}  // namespace cf

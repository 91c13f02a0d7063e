#include "core/GameManager.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string_view>

#include "core/AnalyticsEventManager.h"
#include "core/LevelStars.h"
#include "core/ProcessState.h"
#include "core/SettingsKeys.h"
#include "core/WorldGameSettingsHandler.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Input.h"
#include "platform/tween/TweenService.h"

namespace cf {
namespace {

constexpr int kUnread = -1;

SettingsStore& Store() {
    return Engine::Current().Settings();
}

ProgressionCache& Cache() {
    return Process().progression;
}

// The store is read once per process; later deletions by other means go unnoticed on purpose.
int ReadInt(int& cache, std::string_view key) {
    if (cache == kUnread) {
        cache = Store().GetInt(key, 0);
    }
    return cache;
}

void WriteInt(int& cache, std::string_view key, int value) {
    cache = value;
    Store().SetInt(key, value);
}

bool ReadFlag(std::optional<bool>& cache, std::string_view key) {
    if (!cache.has_value()) {
        cache = ReadStoredFlag(Store(), key, false);
    }
    return *cache;
}

void WriteFlag(std::optional<bool>& cache, std::string_view key, bool value) {
    cache = value;
    WriteStoredFlag(Store(), key, value);
}

void OpenScreen(CanvasType type) {
    if (GameManager::Hooks().openScreen) {
        GameManager::Hooks().openScreen(type);
    }
}

void Call(const std::function<void()>& hook) {
    if (hook) {
        hook();
    }
}

}  // namespace

GameFlowHooks& GameManager::Hooks() {
    static GameFlowHooks hooks;
    return hooks;
}

void GameManager::OnCreate() {
    Engine& engine = Engine::Current();
    int refreshRate = engine.GetInput().RefreshRate();
    if (refreshRate <= 0) {
        if (!Process().boot.refreshRateFallbackLogged) {
            LogInfo("The display reports no refresh rate; target frame rate falls back to " +
                    std::to_string(kFallbackFrameRate));
            Process().boot.refreshRateFallbackLogged = true;
        }
        refreshRate = kFallbackFrameRate;
    }
    engine.GetTime().SetTargetFrameRate(refreshRate);

    registered_ = RegisterSingleton();
    if (registered_) {
        // The time scale belongs to the engine and outlives scenes: a level that ended paused
        // must not freeze the next one.
        engine.GetTime().SetTimeScale(1.0f);
    }
    WorldGameSettingsHandler::Initialize();
    Tweens().SetCapacity(kReservedTweens, kReservedSequences);
}

void GameManager::OnStart() {
    // A duplicate on its way out must not open screens or report a level start.
    if (!registered_) {
        return;
    }
    if (!Engine::Current().HasFocus()) {
        OnApplicationFocus(false);
    }
    if (!HasPlayerSelectedColor()) {
        SetGameState(GameState::Color);
        return;
    }
    if (levelStartPresenter_ && levelStartPresenter_()) {
        return;
    }
    SetGameState(GameState::InGame);
}

void GameManager::OnDestroy() {
    // The pauses held die with this level; the scenes that follow run unpaused.
    if (registered_ && IsPaused()) {
        pauseObjects_.clear();
        Engine::Current().GetTime().SetTimeScale(1.0f);
    }
}

void GameManager::OnApplicationFocus(bool focused) {
    static constexpr char kFocusPause = 0;
    if (!registered_) {
        return;
    }
    const bool held =
        std::find(pauseObjects_.begin(), pauseObjects_.end(), &kFocusPause) != pauseObjects_.end();
    if (!focused && !held) {
        AddPause(&kFocusPause);
    } else if (focused && held) {
        RemovePause(&kFocusPause);
    }
}

void GameManager::OnUpdate() {
    if (currentGameState_ == GameState::InGame && !IsPaused()) {
        gameTimer_ += Engine::Current().GetTime().DeltaTime();
    }
}

void GameManager::SetGameState(GameState state) {
    // A won level stays won until the next scene: leaving the state again would count the win
    // twice or take the success screen away.
    if (currentGameState_ == GameState::EndGame) {
        return;
    }
    currentGameState_ = state;
    switch (state) {
        case GameState::EndGame:
            // Reported before the win is counted, so start and win carry the same level name.
            AnalyticsEventManager::WinLevel(TotalLevelsPlayed());
            WinGame();
            break;
        case GameState::InGame:
            OpenScreen(CanvasType::InGameCanvas);
            AnalyticsEventManager::StartLevel(TotalLevelsPlayed());
            break;
        case GameState::Color:
            OpenScreen(CanvasType::SelectColorCanvas);
            break;
    }
    onGameStateChanged_.Raise(state);
}

void GameManager::WinGame() {
    // One transaction: a process killed half way through must not start the next level with
    // the won level's turrets, nor count a stage without the win.
    Store().Transaction([this] {
        // First: the reward the win pays depends on its stars.
        if (LevelStars* stars = LevelStars::Instance()) {
            stars->RecordWin(gameTimer_);
        }
        SetGameStageOn(CountedOnce(GameStageOn()));
        SetTotalLevelsPlayed(CountedOnce(TotalLevelsPlayed()));
        if (!HasDoneTutorial()) {
            SetHasDoneTutorial(true);
        }
        Call(Hooks().forgetSavedTurrets);
        Call(Hooks().forgetSavedUpgrades);
        onWinSaving_.Raise();
    });
    OpenScreen(CanvasType::SuccessGameCanvas);
}

void GameManager::AddPause(const void* who) {
    pauseObjects_.push_back(who);
    Engine::Current().GetTime().SetTimeScale(0.0f);
}

void GameManager::RemovePause(const void* who) {
    const auto it = std::find(pauseObjects_.begin(), pauseObjects_.end(), who);
    if (it != pauseObjects_.end()) {
        pauseObjects_.erase(it);
    }
    if (pauseObjects_.empty()) {
        Engine::Current().GetTime().SetTimeScale(1.0f);
    }
}

int GameManager::CountedOnce(int count) {
    return count < std::numeric_limits<int>::max() ? count + 1 : count;
}

int GameManager::GameWorldOn() {
    return ReadInt(Cache().gameWorldOn, keys::kGameWorldOn);
}

void GameManager::SetGameWorldOn(int value) {
    WriteInt(Cache().gameWorldOn, keys::kGameWorldOn, value);
}

int GameManager::GameStageOn() {
    return ReadInt(Cache().gameStageOn, keys::kGameStageOn);
}

void GameManager::SetGameStageOn(int value) {
    WriteInt(Cache().gameStageOn, keys::kGameStageOn, value);
}

int GameManager::TotalLevelsPlayed() {
    return ReadInt(Cache().totalLevelsPlayed, keys::kTotalLevelsPlayed);
}

void GameManager::SetTotalLevelsPlayed(int value) {
    WriteInt(Cache().totalLevelsPlayed, keys::kTotalLevelsPlayed, value);
}

int GameManager::PlayerColor() {
    return ReadInt(Cache().playerColor, keys::kPlayerColor);
}

void GameManager::SetPlayerColor(int color) {
    WriteInt(Cache().playerColor, keys::kPlayerColor, color);
    SetHasPlayerSelectedColor(true);
    Cache().onPlayerColorNumberChanged.Raise(Cache().playerColor);
}

bool GameManager::HasPlayerSelectedColor() {
    return ReadFlag(Cache().hasPlayerSelectedColor, keys::kHasPlayerSelectedColor);
}

void GameManager::SetHasPlayerSelectedColor(bool value) {
    WriteFlag(Cache().hasPlayerSelectedColor, keys::kHasPlayerSelectedColor, value);
}

bool GameManager::HasDoneTutorial() {
    return ReadFlag(Cache().hasDoneTutorial, keys::kDoneTutorial);
}

void GameManager::SetHasDoneTutorial(bool value) {
    WriteFlag(Cache().hasDoneTutorial, keys::kDoneTutorial, value);
}

}  // namespace cf

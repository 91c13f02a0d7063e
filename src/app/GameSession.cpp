#include "app/GameSession.h"

#include "content/data/ContentFile.h"
#include "content/data/GameAssets.h"
#include "content/wiring/GameContent.h"
#include "core/GameManager.h"
#include "core/ProcessState.h"
#include "platform/core/Log.h"
#include "platform/render/RenderRegistry.h"
#include "platform/scene/Input.h"
#include "platform/store/AnalyticsService.h"
#include "platform/store/JsonText.h"
#include "platform/store/JsonlAnalyticsBackend.h"
#include "platform/store/SettingsStore.h"

namespace cf {

GameSession::GameSession(SessionConfig config) : config_(std::move(config)) {
    engine_.GetInput().SetScreenSize(config_.screen);
}

GameSession::~GameSession() = default;

bool GameSession::Boot(std::string& error) {
    if (!OpenData(error) || !LoadContent(error)) {
        return false;
    }
    Start();
    return true;
}

bool GameSession::OpenData(std::string& /*error*/) {
    // The store always opens: one that cannot be written keeps the progress in memory.
    engine_.SetSettings(SettingsStore::Open(config_.dataDir + "/settings.db"));
    engine_.Renderers().SetDrawn(!config_.headless);
    engine_.SetAnalytics(std::make_unique<AnalyticsService>(
        std::make_unique<JsonlAnalyticsBackend>(config_.dataDir)));
    ResetProcessState(config_.seed);
    return true;
}

bool GameSession::LoadContent(std::string& error) {
    return RegisterGameContent(engine_, ContentDirectory(), error) &&
           (!config_.level || ChooseLevel(*config_.level, error));
}

void GameSession::Start() {
    StartGame(engine_);
}

bool GameSession::ChooseLevel(const std::string& name, std::string& error) {
    const BootSettings& boot = Assets().Boot();
    if (boot.doesGameHaveTutorialScene && name == boot.tutorialScene) {
        GameManager::SetHasDoneTutorial(false);
        GameManager::SetTotalLevelsPlayed(0);
        return true;
    }
    std::string names = boot.doesGameHaveTutorialScene ? boot.tutorialScene : "";
    for (std::size_t i = 0; i < boot.AllGameLevels.size(); ++i) {
        if (boot.AllGameLevels[i].SceneName == name) {
            GameManager::SetHasDoneTutorial(true);
            GameManager::SetTotalLevelsPlayed(boot.LevelsPlayedBefore(i));
            return true;
        }
        names += (names.empty() ? "" : ", ") + boot.AllGameLevels[i].SceneName;
    }
    error = "--level: no level named '" + Excerpt(name) + "' (the levels: " + names + ")";
    return false;
}

void GameSession::Frame() {
    Frame(config_.dt);
}

void GameSession::Frame(float dt) {
    engine_.Step(dt);
    // Calling an empty std::function would throw, and the hook is optional.
    if (afterFrame_) {
        afterFrame_();
    }
}

}  // namespace cf

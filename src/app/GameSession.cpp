#include "app/GameSession.h"

#include "content/data/ContentFile.h"
#include "content/wiring/GameContent.h"
#include "core/ProcessState.h"
#include "platform/core/Log.h"
#include "platform/render/RenderRegistry.h"
#include "platform/scene/Input.h"
#include "platform/store/AnalyticsService.h"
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

bool GameSession::OpenData(std::string& error) {
    auto store = SettingsStore::Open(config_.dataDir + "/settings.db");
    if (store == nullptr) {
        error = "cannot open the settings store in " + config_.dataDir;
        return false;
    }
    engine_.SetSettings(std::move(store));
    engine_.Renderers().SetDrawn(!config_.headless);
    engine_.SetAnalytics(std::make_unique<AnalyticsService>(
        std::make_unique<JsonlAnalyticsBackend>(config_.dataDir)));
    ResetProcessState(config_.seed);
    return true;
}

bool GameSession::LoadContent(std::string& error) {
    return RegisterGameContent(engine_, ContentDirectory(), error);
}

void GameSession::Start() {
    StartGame(engine_);
}

void GameSession::Frame() {
    Frame(config_.dt);
}

void GameSession::Frame(float dt) {
    engine_.Step(dt);
    if (afterFrame_) {
        afterFrame_();
    }
}

}  // namespace cf

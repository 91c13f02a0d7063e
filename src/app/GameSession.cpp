#include "app/GameSession.h"

#include "content/data/ContentFile.h"
#include "content/wiring/GameContent.h"
#include "core/ProcessState.h"
#include "platform/core/Log.h"
#include "platform/store/JsonlAnalyticsBackend.h"

namespace cf {

GameSession::GameSession(SessionConfig config) : config_(std::move(config)) {
    engine_.GetInput().SetScreenSize(config_.screen);
}

GameSession::~GameSession() = default;

bool GameSession::Boot(std::string& error) {
    engine_.SetSettings(SettingsStore::Open(config_.dataDir + "/settings.db"));
    engine_.SetAnalytics(std::make_unique<AnalyticsService>(
        std::make_unique<JsonlAnalyticsBackend>(config_.dataDir)));
    ResetProcessState(config_.seed);
    if (!RegisterGameContent(engine_, ContentDirectory(), error)) {
        return false;
    }
    StartGame(engine_);
    return true;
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

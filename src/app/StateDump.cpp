#include "app/StateDump.h"

#include "app/GameSession.h"
#include "platform/SettingsEntry.h"

namespace cf {
namespace {

nlohmann::json Settings(SettingsStore& store) {
    nlohmann::json out = nlohmann::json::object();
    for (const SettingsEntry& entry : store.All()) {
        std::visit([&](const auto& v) { out[entry.key] = v; }, entry.value);
    }
    return out;
}

nlohmann::json Analytics(const AnalyticsService& analytics) {
    nlohmann::json out = nlohmann::json::array();
    for (const std::string& line : analytics.Sent()) {
        out.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    return out;
}

}  // namespace

std::optional<int> CurrentGameState(GameSession& /*session*/) {
    return std::nullopt;
}

nlohmann::json BuildStateDump(GameSession& session) {
    Engine& engine = session.GetEngine();
    const Time& time = engine.GetTime();
    nlohmann::json d;
    d["frame"] = time.FrameCount();
    d["time"] = time.TimeSinceStart();
    d["unscaledTime"] = time.UnscaledTime();
    d["timeScale"] = time.TimeScale();
    d["screen"] = {{"width", engine.GetInput().ScreenSize().x},
                   {"height", engine.GetInput().ScreenSize().y}};
    nlohmann::json scenes = nlohmann::json::array();
    for (Scene* scene : engine.Scenes().Loaded()) {
        scenes.push_back(scene->Name());
    }
    d["scenes"] = scenes;
    Scene* active = engine.Scenes().ActiveScene();
    d["activeScene"] = active != nullptr ? nlohmann::json(active->Name()) : nlohmann::json();
    for (const char* field :
         {"levelSequence", "gameState",   "paused",    "gameTimer",     "playerColor",
          "arena",         "cubes",       "upgradeOn", "meter",         "levelProgress",
          "turrets",       "projectiles", "pegs",      "queuedTurrets", "screens",
          "offer",         "pressable",   "cash",      "gem",           "sounds",
          "clicks",        "haptics"}) {
        d[field] = nullptr;
    }
    d["settings"] = Settings(engine.Settings());
    d["analytics"] = Analytics(engine.Analytics());
    return d;
}

}  // namespace cf

#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <string>

#include "app/GameSession.h"
#include "app/ScreenPoint.h"
#include "content/scenes/WorldMapScene.h"
#include "platform/TempDir.h"
#include "platform/engine/EngineSearch.h"
#include "platform/scene/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/SettingsStore.h"
#include "worldmap/WorldMapExitCanvas.h"
#include "worldmap/WorldMapFlow.h"

namespace cf::test {
namespace {

// The whole map won: the exit screen stands over it, and only its RESTART goes on.
TEST(WorldMapExit, HoldsAgainstStrayTapsUntilRestart) {
    TempDir dir;
    {
        auto store = SettingsStore::Open(dir.File("settings.db"));
        store->SetInt("HasPlayerSelectedColor", 1);
        store->SetInt("DoneTutorial", 1);
        store->SetInt("TotalLevelsPlayed", 24);
        for (const char* region : {"Meadowlands", "Sandy Shore", "Pine Hills", "Frost Peak",
                                   "Coral Reef", "Amber Canyon", "Misty Marsh", "Sky Citadel"}) {
            store->SetInt(std::string("RegionWon_") + region, 1);
        }
    }
    SessionConfig config;
    config.dataDir = dir.Path().string();
    GameSession session(config);
    std::string error;
    ASSERT_TRUE(session.Boot(error)) << error;
    Engine& engine = session.GetEngine();
    const auto onMap = [&engine] {
        const Scene* active = engine.Scenes().ActiveScene();
        return active != nullptr && active->Name() == kWorldMapScene;
    };
    // The boot goes on to the next level first; the map comes after it, as from its panel.
    for (int frame = 0; frame < 120; ++frame) {
        session.Frame();
    }
    engine.Scenes().LoadAsync(kWorldMapScene, LoadSceneMode::Single);
    const WorldMapFlow* flow = nullptr;
    for (int frame = 0; frame < 1200 && (flow == nullptr || !flow->IsReady()); ++frame) {
        session.Frame();
        flow = onMap() ? engine.FindObjectOfType<WorldMapFlow>() : nullptr;
    }
    ASSERT_TRUE(flow != nullptr && flow->IsReady());
    const auto* exit = engine.FindObjectOfType<WorldMapExitCanvas>();
    ASSERT_NE(exit, nullptr);
    ASSERT_TRUE(exit->GetGameObject().ActiveSelf());
    const std::optional<glm::vec2> restart = PressableCenterOnScreen("RestartButton");
    ASSERT_TRUE(restart.has_value());

    const auto tap = [&](glm::vec2 pixel) {
        engine.GetInput().PointerDown(pixel);
        engine.GetInput().PointerUp(pixel);
        for (int frame = 0; frame < 90; ++frame) {
            session.Frame();
        }
    };
    for (const glm::vec2 stray :
         {glm::vec2(20.0f, 20.0f), glm::vec2(270.0f, 480.0f), glm::vec2(520.0f, 940.0f),
          *restart + glm::vec2(0.0f, 120.0f), *restart - glm::vec2(0.0f, 120.0f)}) {
        tap(stray);
        ASSERT_TRUE(onMap()) << "a tap at " << stray.x << ", " << stray.y << " left the map";
        EXPECT_TRUE(exit->GetGameObject().ActiveSelf());
    }
    tap(*restart);
    EXPECT_FALSE(exit->GetGameObject().ActiveSelf());
    EXPECT_FALSE(engine.Settings().HasKey("RegionWon_Meadowlands"));
    tap({270.0f, 480.0f});
    for (int frame = 0; frame < 300 && onMap(); ++frame) {
        session.Frame();
    }
    EXPECT_FALSE(onMap()) << "after RESTART a tap goes on to the next level";
}

}  // namespace
}  // namespace cf::test

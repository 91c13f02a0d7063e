#include "content/wiring/GameContent.h"

#include "content/data/GameAssets.h"
#include "content/scenes/BootScene.h"
#include "content/scenes/LevelScene.h"
#include "content/scenes/WorldMapScene.h"
#include "content/templates/GameIcons.h"
#include "content/wiring/LayerHooks.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/IconLibrary.h"

namespace cf {

bool RegisterGameContent(Engine& engine, const std::string& contentDir, std::string& error) {
    WireLayerHooks();
    AddGameIcons(engine.GetService<IconLibrary>());
    GameAssets& assets = Assets();
    if (!assets.Load(contentDir, error)) {
        return false;
    }
    SceneManager& scenes = engine.Scenes();
    scenes.Register("Splash", [](Scene& scene) { BuildSplashScene(scene); });
    scenes.Register("SceneInitialization",
                    [&assets](Scene& scene) { BuildBootScene(scene, assets.Boot()); });
    if (!assets.WorldMap().regions.empty()) {
        scenes.Register(std::string(kWorldMapScene),
                        [](Scene& scene) { BuildWorldMapScene(scene); });
    }
    for (const auto& entry : assets.Levels()) {
        const LevelData& level = entry.second;
        scenes.Register(entry.first, [&level](Scene& scene) { BuildLevelScene(scene, level); });
    }
    return true;
}

void StartGame(Engine& engine) {
    engine.Scenes().LoadNow("Splash", LoadSceneMode::Single);
}

}  // namespace cf

#include "content/GameContent.h"

#include "content/BootScene.h"
#include "content/GameAssets.h"
#include "content/GameIcons.h"
#include "content/LevelScene.h"
#include "platform/Engine.h"
#include "platform/IconLibrary.h"

namespace cf {

bool RegisterGameContent(Engine& engine, const std::string& contentDir, std::string& error) {
    AddGameIcons(engine.GetService<IconLibrary>());
    GameAssets& assets = Assets();
    if (!assets.Load(contentDir, error)) {
        return false;
    }
    SceneManager& scenes = engine.Scenes();
    scenes.Register("Splash", [](Scene& scene) { BuildSplashScene(scene); });
    scenes.Register("SceneInitialization",
                    [&assets](Scene& scene) { BuildBootScene(scene, assets.Boot()); });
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

#include "content/scenes/LevelScreens.h"

#include <vector>

#include "content/data/GameAssets.h"
#include "content/data/LevelData.h"
#include "content/scenes/WorldMapScene.h"
#include "content/templates/CurrencyTemplates.h"
#include "content/templates/FeedbackTemplates.h"
#include "content/templates/FlowScreenTemplates.h"
#include "content/templates/ScreenTemplates.h"
#include "content/templates/TutorialTemplates.h"
#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "screens/ConstantCanvas.h"
#include "screens/CurrencyCanvas.h"
#include "screens/SuccessGameCanvas.h"
#include "screens/TutorialCanvas.h"
#include "screens/TutorialGuide.h"
#include "screens/UICanvasManager.h"

namespace cf {

UICanvasManager& BuildLevelScreens(Engine& engine, const LevelData& level) {
    GameObject& root = engine.CreateObject("Screens");
    auto& manager = root.AddComponent<UICanvasManager>();
    std::vector<UICanvasElement*> canvases;
    for (const Template& recipe :
         {MakeInGameCanvasTemplate(), MakeUnlockCanvasTemplate(), MakeSpecialItemCanvasTemplate(),
          MakeSelectColorCanvasTemplate(*Assets().Colors()), MakeSuccessGameCanvasTemplate(),
          MakeFailGameCanvasTemplate(), MakePreGameCanvasTemplate()}) {
        canvases.push_back(engine.Instantiate(recipe, &root).GetComponent<UICanvasElement>());
    }
    manager.SetCanvases(canvases);
    if (auto* success = manager.GetCanvasOfType<SuccessGameCanvas>()) {
        // This level's win is the next one counted; every few wins also pay gems.
        const int win = GameManager::CountedOnce(GameManager::TotalLevelsPlayed());
        const int every = Assets().GemsEvery();
        success->SetReward(level.reward, every > 0 && win % every == 0 ? Assets().GemReward() : 0);
        if (Assets().WorldMap().RegionOfLevel(level.name) >= 0) {
            success->SetLeaveAction(
                [&engine] { engine.Scenes().LoadAsync(kWorldMapScene, LoadSceneMode::Single); });
        }
    }
    manager.SetCurrencyCanvas(
        engine.Instantiate(MakeCurrencyCanvasTemplate(), &root).GetComponent<CurrencyCanvas>());
    manager.SetConstantCanvas(
        engine.Instantiate(MakeSettingsOverlayTemplate(), &root).GetComponent<ConstantCanvas>());
    engine.Instantiate(MakeTapFeedbackTemplate(), &root);
    engine.Instantiate(MakeSaveNoticeTemplate(), &root);
    if (level.name == Assets().Boot().tutorialScene) {
        auto* hand =
            engine.Instantiate(MakeTutorialCanvasTemplate(), &root).GetComponent<TutorialCanvas>();
        GameObject& hint =
            engine.Instantiate(MakeTutorialHintTemplate("Tap the field to paint it"), &root);
        engine.CreateObject("TutorialGuide", &root).AddComponent<TutorialGuide>(hand, &hint);
    }
    return manager;
}

}  // namespace cf

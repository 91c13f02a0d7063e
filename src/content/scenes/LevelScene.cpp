#include "content/scenes/LevelScene.h"

#include "arena/CubeGameplayManager.h"
#include "arena/ObjectReferenceManager.h"
#include "combat/PlayerController.h"
#include "content/data/GameAssets.h"
#include "content/data/LevelData.h"
#include "content/scenes/LevelCombat.h"
#include "content/scenes/LevelField.h"
#include "content/scenes/LevelFlow.h"
#include "content/scenes/LevelScreens.h"
#include "core/GameManager.h"
#include "core/LevelStars.h"
#include "economy/CurrencyManager.h"
#include "economy/UpgradeLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "screens/UnlockCanvas.h"

namespace cf {

// The order of the parts is the order their objects update in: it is kept as the game's
// seeded runs were recorded with.
void BuildLevelScene(Scene& /*scene*/, const LevelData& level) {
    Engine& engine = Engine::Current();
    const GameAssets& assets = Assets();

    BuildLevelCamera(engine, level);
    GameManager& game = engine.CreateObject("GameManager").AddComponent<GameManager>();
    engine.CreateObject("LevelStars").AddComponent<LevelStars>(level.name, level.par);
    engine.CreateObject("CurrencyManager").AddComponent<CurrencyManager>();

    ObjectReferenceSettings references;
    references.emptyPlayerReference = assets.Neutral();
    references.incomeUpgrade = Upgrades().Find("IncomeUpgrade");
    references.playerReferences = assets.Colors();
    references.turretUIMaterial = assets.TurretUiMaterial();
    engine.CreateObject("ObjectReferenceManager").AddComponent<ObjectReferenceManager>(references);

    UICanvasManager& screens = BuildLevelScreens(engine, level);
    WireLevelFlow(engine, level, game, screens);
    BuildArena(engine, level, ArenaSettingsOf(level))
        .SetUpgradeOfferPresenter(&UnlockCanvas::PresentOffer);
    BuildArenaBounds(engine, level);
    BuildLevelCombat(engine, level);

    PlayerControllerSettings touch;
    touch.clickSizeUpgrade = Upgrades().Find("TouchSizeUpgrade");
    // A held mouse button keeps painting on a desktop; phones paint once per touch.
    touch.doMouseHold = true;
    engine.CreateObject("PlayerController").AddComponent<PlayerController>(touch);
}

}  // namespace cf

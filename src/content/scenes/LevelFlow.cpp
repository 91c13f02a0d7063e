#include "content/scenes/LevelFlow.h"

#include <memory>
#include <string>
#include <vector>

#include "combat/SpecialShotLoadout.h"
#include "combat/TurretPegManager.h"
#include "content/data/GameAssets.h"
#include "content/data/LevelData.h"
#include "content/scenes/PieceTips.h"
#include "content/scenes/WorldMapScene.h"
#include "content/templates/SpecialShotTemplates.h"
#include "core/GameManager.h"
#include "economy/LevelBoosts.h"
#include "economy/ScriptableTurretUpgrade.h"
#include "economy/UpgradeLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"
#include "screens/ConstantCanvas.h"
#include "screens/PreGameCanvas.h"
#include "screens/SpecialShotOffer.h"
#include "screens/SuccessGameCanvas.h"
#include "screens/UICanvasManager.h"
#include "worldmap/WorldMapProgress.h"

namespace cf {
namespace {

std::vector<PreGameOffer> BoostOffers(Engine& engine) {
    const BootSettings& boot = Assets().Boot();
    const int stage = GameManager::CountedOnce(GameManager::TotalLevelsPlayed());
    const int lastStage =
        static_cast<int>(boot.AllGameLevels.size()) + (boot.doesGameHaveTutorialScene ? 1 : 0);
    const UpgradeLibrary& upgrades = Upgrades();
    std::vector<PreGameOffer> offers;
    for (const BoostData& boost : Assets().Boosts()) {
        offers.push_back(
            {.key = boost.key,
             .title = boost.title,
             .price = BoostPriceAt(boost, stage, lastStage),
             .gems = boost.gems,
             .isBought = [&engine, boost] { return IsBoostBought(engine.Settings(), boost); },
             .unavailable =
                 [&upgrades, boost] {
                     // Asked when the screen shows: the pegs are built after the flow.
                     const TurretPegManager* pegs = TurretPegManager::Instance();
                     return WhyBoostUnavailable(boost, upgrades,
                                                pegs != nullptr && pegs->HasPegAvailable());
                 },
             .apply =
                 [&engine, &upgrades, boost] {
                     BuyBoost(boost, upgrades, engine.Settings(),
                              [](const ScriptableTurretUpgrade& turret) {
                                  if (TurretPegManager* pegs = TurretPegManager::Instance()) {
                                      pegs->PlaceOnFirstFreePeg(turret);
                                  }
                              });
                 }});
    }
    return offers;
}

}  // namespace

void WireLevelFlow(Engine& engine, const LevelData& level, GameManager& game,
                   UICanvasManager& screens) {
    const BootSettings& boot = Assets().Boot();
    const bool tutorial = boot.doesGameHaveTutorialScene && level.name == boot.tutorialScene;
    // The level's number counting the tutorial as the first.
    const int number = GameManager::CountedOnce(GameManager::TotalLevelsPlayed());
    const bool special = LevelOffersSpecialShot(number, tutorial);

    // In the win's transaction, so that neither a quit on the success screen nor a kill in
    // the middle keeps the win without its region or its reward.
    Ref<UICanvasManager> manager(&screens);
    game.Keep(game.OnWinSaving().Subscribe([name = level.name, manager, &engine] {
        WorldMapProgress::RecordWin(Assets().WorldMap(), name);
        EndBoosts(Assets().Boosts(), Upgrades(), engine.Settings());
        if (UICanvasManager* s = manager.Get()) {
            if (auto* success = s->GetCanvasOfType<SuccessGameCanvas>()) {
                success->SaveBaseReward();
            }
        }
    }));

    WirePieceTips(engine, level, game);
    if (special) {
        SpecialShotLoadout& loadout =
            engine.CreateObject("SpecialShotLoadout")
                .AddComponent<SpecialShotLoadout>(MakeSpecialProjectiles());
        Ref<Text> badge(&MakeSpecialShotBadge(engine));
        OfferSpecialShot(game, screens, loadout, [badge](SpecialShotType type) {
            if (Text* text = badge.Get()) {
                text->text = "Special shot: " + std::string(SpecialShotName(type));
                // The text sits in the pill, the pill on the badge's canvas.
                GameObject* pill = text->GetGameObject().GetTransform().Parent();
                if (GameObject* canvas =
                        pill != nullptr ? pill->GetTransform().Parent() : nullptr) {
                    canvas->SetActive(true);
                }
            }
        });
    }
    PreGameCanvas* preGame = screens.GetCanvasOfType<PreGameCanvas>();
    if (tutorial || preGame == nullptr) {
        return;
    }
    preGame->SetOffers(BoostOffers(engine));
    Ref<GameManager> gameRef(&game);
    preGame->SetPlayAction([manager, gameRef, special] {
        UICanvasManager* s = manager.Get();
        if (GameManager* g = gameRef.Get(); g != nullptr && s != nullptr) {
            StartPlayAfterPreGame(*g, *s, special);
        }
    });
    if (auto* overlay = dynamic_cast<ConstantCanvas*>(screens.ConstantCanvas());
        overlay != nullptr && !Assets().WorldMap().regions.empty()) {
        Ref<PreGameCanvas> preGameRef(preGame);
        overlay->SetWorldMapAction(
            [&engine] { engine.Scenes().LoadAsync(kWorldMapScene, LoadSceneMode::Single); },
            // Only before play: leaving a level under way would lose its painted cubes.
            [preGameRef] {
                const PreGameCanvas* p = preGameRef.Get();
                return p != nullptr && p->GetGameObject().ActiveSelf();
            });
    }
    game.SetLevelStartPresenter([manager] {
        UICanvasManager* s = manager.Get();
        return s != nullptr && s->ActivateCanvas<PreGameCanvas>(true) != nullptr;
    });
}

}  // namespace cf

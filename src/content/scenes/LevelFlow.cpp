#include "content/scenes/LevelFlow.h"

#include <map>
#include <string>

#include "combat/SpecialShotLoadout.h"
#include "combat/TurretPeg.h"
#include "combat/TurretPegManager.h"
#include "content/data/GameAssets.h"
#include "content/data/LevelData.h"
#include "content/scenes/WorldMapScene.h"
#include "content/templates/CombatTemplates.h"
#include "content/templates/Palette.h"
#include "content/templates/SortOrder.h"
#include "content/templates/UiBuilder.h"
#include "core/GameManager.h"
#include "core/SettingsKeys.h"
#include "economy/ScriptableTurretUpgrade.h"
#include "economy/UpgradeLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"
#include "screens/ConstantCanvas.h"
#include "screens/PreGameCanvas.h"
#include "screens/SpecialItemCanvas.h"
#include "screens/SuccessGameCanvas.h"
#include "screens/UICanvasManager.h"
#include "worldmap/WorldMapProgress.h"

namespace cf {
namespace {

std::string BoughtKey(const BoostData& boost) {
    return keys::BoostBought(boost.key);
}

/// Why the boost would change nothing now; empty when it applies.
std::string WhyBoostUnavailable(const BoostData& boost) {
    std::shared_ptr<ScriptableTurretUpgrade> upgrade = Upgrades().Find(boost.upgrade);
    if (upgrade == nullptr) {
        return "not in this game";
    }
    if (!upgrade->IsTurret()) {
        return upgrade->GetUpgradeLevel() < upgrade->MaxLevel() ? std::string()
                                                                : "already at its maximum";
    }
    const TurretPegManager* pegs = TurretPegManager::Instance();
    return pegs != nullptr && pegs->HasPegAvailable() ? std::string() : "no free peg";
}

/// Places a turret boost on the first free peg, or raises a level boost by one; sold only
/// while `WhyBoostUnavailable` finds nothing against it.
void ApplyBoost(const BoostData& boost) {
    std::shared_ptr<ScriptableTurretUpgrade> upgrade = Upgrades().Find(boost.upgrade);
    if (upgrade == nullptr) {
        return;
    }
    if (!upgrade->IsTurret()) {
        upgrade->DoUpgrade(1);
        return;
    }
    if (TurretPegManager* pegs = TurretPegManager::Instance()) {
        for (const Ref<TurretPeg>& ref : pegs->AllPegs()) {
            if (TurretPeg* peg = ref.Get(); peg != nullptr && peg->AssociatedTurret() == nullptr) {
                peg->ActivateThis(*upgrade);
                return;
            }
        }
    }
}

/// A boost is sold once per level: the win forgets what was bought, and a level boost's
/// extra level with it.
void EndBoosts() {
    SettingsStore& store = Engine::Current().Settings();
    for (const BoostData& boost : Assets().Boosts()) {
        if (!ReadStoredFlag(store, BoughtKey(boost), false)) {
            continue;
        }
        store.DeleteKey(BoughtKey(boost));
        if (auto upgrade = Upgrades().Find(boost.upgrade);
            upgrade != nullptr && !upgrade->IsTurret()) {
            store.DeleteKey(upgrade->UpgradeString());
        }
    }
}

std::vector<PreGameOffer> BoostOffers() {
    std::vector<PreGameOffer> offers;
    for (const BoostData& boost : Assets().Boosts()) {
        offers.push_back(
            {.key = boost.key,
             .title = boost.title,
             .price = boost.price,
             .isBought =
                 [boost] {
                     return ReadStoredFlag(Engine::Current().Settings(), BoughtKey(boost), false);
                 },
             .unavailable = [boost] { return WhyBoostUnavailable(boost); },
             .apply =
                 [boost] {
                     ApplyBoost(boost);
                     WriteStoredFlag(Engine::Current().Settings(), BoughtKey(boost), true);
                 }});
    }
    return offers;
}

/// The special shot's projectiles, each named apart so that its pool is its own.
std::map<SpecialShotType, Template> SpecialProjectiles() {
    ProjectileLook bouncy;
    bouncy.name = "BouncyShot";
    ProjectileLook roller;
    roller.name = "RollerShot";
    ProjectileLook heavy;
    heavy.name = "HeavyShot";
    heavy.radius *= 2.0f;
    heavy.trailWidth *= 2.0f;
    return {{SpecialShotType::Shotgun, MakeProjectileTemplate(bouncy, ProjectileKind::Bouncy)},
            {SpecialShotType::Triple, MakeProjectileTemplate(roller, ProjectileKind::FatRoller)},
            {SpecialShotType::Sniper, MakeProjectileTemplate(heavy, ProjectileKind::Plain)}};
}

/// A line under the HUD naming the level's special shot once it is chosen.
Text& SpecialShotBadge(Engine& engine) {
    GameObject& root = engine.CreateObject("SpecialShotBadge");
    ScreenCanvas(root, sort_order::kHudBadge);
    GameObject& line = Child(root, "SpecialShotText");
    Place(line, {0.5f, 0.0f}, {0.0f, 196.0f}, {460.0f, 34.0f});
    Text& text = Label(line, "", 24.0f, kInk, true);
    root.SetActive(false);
    return text;
}

}  // namespace

std::string_view SpecialShotName(SpecialShotType type) {
    switch (type) {
        case SpecialShotType::Shotgun:
            return "bouncy";
        case SpecialShotType::Triple:
            return "roller";
        case SpecialShotType::Sniper:
            return "heavy";
        case SpecialShotType::None:
            break;
    }
    return "none";
}

void WireLevelFlow(const LevelData& level, GameManager& game, UICanvasManager& screens) {
    Engine& engine = Engine::Current();
    const BootSettings& boot = Assets().Boot();
    const bool tutorial = boot.doesGameHaveTutorialScene && level.name == boot.tutorialScene;
    // The level's number counting the tutorial as the first.
    const int number = GameManager::CountedOnce(GameManager::TotalLevelsPlayed());
    const bool special = !tutorial && number % kSpecialShotEvery == 0;

    // In the win's transaction, so that neither a quit on the success screen nor a kill in
    // the middle keeps the win without its region or its reward.
    Ref<UICanvasManager> manager(&screens);
    game.Keep(game.OnWinSaving().Subscribe([name = level.name, manager] {
        WorldMapProgress::RecordWin(Assets().WorldMap(), name);
        EndBoosts();
        if (UICanvasManager* s = manager.Get()) {
            if (auto* success = s->GetCanvasOfType<SuccessGameCanvas>()) {
                success->SaveBaseReward();
            }
        }
    }));

    if (special) {
        SpecialShotLoadout& loadout = engine.CreateObject("SpecialShotLoadout")
                                          .AddComponent<SpecialShotLoadout>(SpecialProjectiles());
        Text& badge = SpecialShotBadge(engine);
        if (auto* choice = screens.GetCanvasOfType<SpecialItemCanvas>()) {
            Ref<SpecialShotLoadout> loadoutRef(&loadout);
            Ref<Text> badgeRef(&badge);
            choice->SetChoiceAction([loadoutRef, badgeRef](SpecialShotType type) {
                if (SpecialShotLoadout* l = loadoutRef.Get()) {
                    l->Choose(type);
                }
                if (Text* text = badgeRef.Get()) {
                    text->text = "Special shot: " + std::string(SpecialShotName(type));
                    text->GetGameObject().GetTransform().Parent()->SetActive(true);
                }
            });
            // Play never starts without the shot: when a colour change (or a level without
            // the pre-game screen) starts it, the choice comes up over the HUD.
            game.Keep(game.OnGameStateChanged().Subscribe([manager, loadoutRef](GameState state) {
                UICanvasManager* s = manager.Get();
                const SpecialShotLoadout* l = loadoutRef.Get();
                if (state == GameState::InGame && s != nullptr && l != nullptr &&
                    l->Chosen() == SpecialShotType::None) {
                    s->ActivateCanvas<SpecialItemCanvas>(false);
                }
            }));
        }
    }
    PreGameCanvas* preGame = screens.GetCanvasOfType<PreGameCanvas>();
    if (tutorial || preGame == nullptr) {
        return;
    }
    preGame->SetOffers(BoostOffers());
    Ref<GameManager> gameRef(&game);
    preGame->SetPlayAction([manager, gameRef, special] {
        UICanvasManager* s = manager.Get();
        // The shot's screen holds the pause on until the choice starts play.
        if (special && s != nullptr && s->ActivateCanvas<SpecialItemCanvas>(false) != nullptr) {
            return;
        }
        if (GameManager* g = gameRef.Get()) {
            g->SetGameState(GameState::InGame);
        }
    });
    if (auto* overlay = dynamic_cast<ConstantCanvas*>(screens.ConstantCanvas());
        overlay != nullptr && !Assets().WorldMap().regions.empty()) {
        Ref<PreGameCanvas> preGameRef(preGame);
        overlay->SetWorldMapAction(
            [] { Engine::Current().Scenes().LoadAsync(kWorldMapScene, LoadSceneMode::Single); },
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

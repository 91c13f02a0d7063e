#include "content/scenes/LevelFlow.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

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
#include "screens/PieceTip.h"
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
    const BootSettings& boot = Assets().Boot();
    const int stage = GameManager::CountedOnce(GameManager::TotalLevelsPlayed());
    const int lastStage =
        static_cast<int>(boot.AllGameLevels.size()) + (boot.doesGameHaveTutorialScene ? 1 : 0);
    std::vector<PreGameOffer> offers;
    for (const BoostData& boost : Assets().Boosts()) {
        offers.push_back(
            {.key = boost.key,
             .title = boost.title,
             .price = BoostPriceAt(boost, stage, lastStage),
             .gems = boost.gems,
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
    // A pill of its own at the left under the HUD: the coin counters hang at the right, and
    // the pill keeps the text readable under a screen's dim.
    GameObject& pill = Child(root, "SpecialShotPill");
    Place(pill, {0.0f, 0.0f}, {16.0f, 176.0f}, {330.0f, 38.0f}, {0.0f, 0.0f});
    // Landscape: under the settings button, left of the meter's caption.
    PlaceWide(pill, {0.5f, 0.0f}, {8.0f - 0.5f * kLandscapeBox.x, 88.0f}, {250.0f, 38.0f},
              {0.0f, 0.0f});
    Fill(pill, kPill, 19.0f, false);
    GameObject& line = Child(pill, "SpecialShotText");
    Stretch(line);
    Text& text = Label(line, "", 18.0f, kInk, true);
    root.SetActive(false);
    return text;
}

/// What a piece does, in words a player reads in a glance the first time it appears.
std::string_view PieceTipText(PieceKind kind) {
    switch (kind) {
        case PieceKind::Bomb:
            return "Bomb: shoot it to paint a big circle";
        case PieceKind::Roller:
            return "Roller: a shot through it rolls a wide stripe";
        case PieceKind::Lightning:
            return "Lightning: shoot it to set it off";
        case PieceKind::Multiplier:
            return "Multiplier: a shot through it comes out as many";
        case PieceKind::MultiShooter:
            return "Shoot it and it turns into a spinning turret";
        case PieceKind::TimedMultiplier:
            return "x2: while it is lit, shots through it double";
        case PieceKind::RocketLauncher:
            return "Rockets: they fly at cubes nobody has painted";
        case PieceKind::Plane:
            return "Plane: it dives and paints where it lands";
        case PieceKind::PowerCube:
            return "Number block: each shot takes one off, then it breaks";
        case PieceKind::Target:
            return "Target: shoot it until its number runs out";
        case PieceKind::LandingAttacker:
            break;
    }
    return "Drop-in: it paints where it lands and where it falls";
}

/// The tip's panel low on the screen, above the tutorial's hint; hidden until a tip shows.
PieceTip& MakePieceTip(Engine& engine) {
    GameObject& root = engine.CreateObject("PieceTip");
    ScreenCanvas(root, sort_order::kHudBadge);
    GameObject& panel = Child(root, "TipPanel");
    Place(panel, {0.5f, 1.0f}, {0.0f, -170.0f}, {500.0f, 56.0f});
    // Landscape: in the strip kept clear below the field.
    PlaceWide(panel, {0.5f, 1.0f}, {0.0f, -38.0f}, {500.0f, 56.0f});
    Fill(panel, kHintPanel, 20.0f, false);
    GameObject& line = Child(panel, "TipText");
    Stretch(line, 8.0f);
    Text& text = Label(line, "", 21.0f, kWhite, true);
    panel.SetActive(false);
    return root.AddComponent<PieceTip>(&panel, &text);
}

/// The tips of the level's piece kinds the player has not seen yet, each marked seen.
std::vector<std::string> UnseenPieceTips(const std::vector<PieceKind>& kinds) {
    SettingsStore& store = Engine::Current().Settings();
    std::vector<std::string> tips;
    for (const PieceKind kind : kinds) {
        const std::string key = keys::TipSeen(PieceKindName(kind));
        if (!ReadStoredFlag(store, key, false)) {
            WriteStoredFlag(store, key, true);
            tips.emplace_back(PieceTipText(kind));
        }
    }
    return tips;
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

    // Each new kind of piece is explained once, as play first starts with it on the field;
    // the tip's screen is built only when there is one to show.
    if (!level.pieces.empty()) {
        std::vector<PieceKind> kinds;
        for (const LevelPiece& piece : level.pieces) {
            kinds.push_back(piece.kind);
        }
        auto tipped = std::make_shared<bool>(false);
        game.Keep(game.OnGameStateChanged().Subscribe([kinds, tipped](GameState state) {
            if (state != GameState::InGame || *tipped) {
                return;
            }
            *tipped = true;
            if (std::vector<std::string> tips = UnseenPieceTips(kinds); !tips.empty()) {
                MakePieceTip(Engine::Current()).Show(std::move(tips));
            }
        }));
    }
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
                    // The text sits in the pill, the pill on the badge's canvas.
                    GameObject* pill = text->GetGameObject().GetTransform().Parent();
                    if (GameObject* canvas =
                            pill != nullptr ? pill->GetTransform().Parent() : nullptr) {
                        canvas->SetActive(true);
                    }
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

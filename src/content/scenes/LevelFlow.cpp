#include "content/scenes/LevelFlow.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "combat/SpecialShotLoadout.h"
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
#include "economy/LevelBoosts.h"
#include "economy/ScriptableTurretUpgrade.h"
#include "economy/UpgradeLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"
#include "screens/ConstantCanvas.h"
#include "screens/PieceTip.h"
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
    Fill(pill, kPill, 19.0f, false);
    GameObject& line = Child(pill, "SpecialShotText");
    Stretch(line);
    Text& text = Label(line, "", 22.0f, kInk, true);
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
    Fill(panel, kHintPanel, 20.0f, false);
    GameObject& line = Child(panel, "TipText");
    Stretch(line, 8.0f);
    Text& text = Label(line, "", 21.0f, kWhite, true);
    panel.SetActive(false);
    return root.AddComponent<PieceTip>(&panel, &text);
}

/// The tips of the level's piece kinds the player has not seen yet, each marked seen.
std::vector<std::string> UnseenPieceTips(SettingsStore& store,
                                         const std::vector<PieceKind>& kinds) {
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

void WireLevelFlow(const LevelData& level, GameManager& game, UICanvasManager& screens) {
    Engine& engine = Engine::Current();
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

    // Each new kind of piece is explained once, as play first starts with it on the field;
    // the tip's screen is built only when there is one to show.
    if (!level.pieces.empty()) {
        std::vector<PieceKind> kinds;
        for (const LevelPiece& piece : level.pieces) {
            kinds.push_back(piece.kind);
        }
        auto tipped = std::make_shared<bool>(false);
        game.Keep(game.OnGameStateChanged().Subscribe([&engine, kinds, tipped](GameState state) {
            if (state != GameState::InGame || *tipped) {
                return;
            }
            *tipped = true;
            if (std::vector<std::string> tips = UnseenPieceTips(engine.Settings(), kinds);
                !tips.empty()) {
                MakePieceTip(engine).Show(std::move(tips));
            }
        }));
    }
    if (special) {
        SpecialShotLoadout& loadout = engine.CreateObject("SpecialShotLoadout")
                                          .AddComponent<SpecialShotLoadout>(SpecialProjectiles());
        Ref<Text> badge(&SpecialShotBadge(engine));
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

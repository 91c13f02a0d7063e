#include "app/StateDump.h"

#include "app/GameSession.h"
#include "arena/CubeGameplayManager.h"
#include "arena/CubeNumberDetail.h"
#include "combat/Projectile.h"
#include "combat/SpecialShotLoadout.h"
#include "combat/TurretController.h"
#include "combat/TurretPeg.h"
#include "combat/TurretPegManager.h"
#include "content/data/GameAssets.h"
#include "content/scenes/PieceRoster.h"
#include "core/CanvasType.h"
#include "core/GameManager.h"
#include "core/LevelStars.h"
#include "economy/CurrencyManager.h"
#include "feedback/AudioManager.h"
#include "feedback/HapticManager.h"
#include "platform/audio/AudioService.h"
#include "platform/engine/EngineSearch.h"
#include "platform/scene/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/AnalyticsService.h"
#include "platform/store/SettingsEntry.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/UiSelectable.h"
#include "platform/ui/UiSystem.h"
#include "screens/InGameCanvas.h"
#include "screens/PieceTip.h"
#include "screens/PreGameCanvas.h"
#include "screens/SaveNotice.h"
#include "screens/SpecialItemCanvas.h"
#include "screens/SpecialTurretButton.h"
#include "screens/StageCaption.h"
#include "screens/SuccessGameCanvas.h"
#include "screens/TutorialGuide.h"
#include "screens/UICanvasManager.h"
#include "screens/UnlockCanvas.h"
#include "worldmap/WorldMapFlow.h"
#include "worldmap/WorldMapProgress.h"

namespace cf {
namespace {

// There is no default case, so a value outside the three states drops to the last return and the
// dump still gets a string.
const char* StateName(GameState state) {
    switch (state) {
        case GameState::Color:
            return "Color";
        case GameState::InGame:
            return "InGame";
        case GameState::EndGame:
            return "EndGame";
    }
    return "?";
}

nlohmann::json Settings(SettingsStore& store) {
    nlohmann::json out = nlohmann::json::object();
    for (const SettingsEntry& entry : store.All()) {
        // Visiting the variant hands JSON the held value in its own type, so it is not flattened
        // into text.
        std::visit([&](const auto& v) { out[entry.key] = v; }, entry.value);
    }
    return out;
}

// Whether progress is being saved, what waits in memory when it is not, and what the
// player is being told.
nlohmann::json Storage(Engine& engine) {
    const SettingsStore& store = engine.Settings();
    const SettingsStore::Problem problem = store.SaveProblem();
    const SaveNotice* notice = engine.FindObjectOfType<SaveNotice>();
    return {
        {"saving", problem == SettingsStore::Problem::None},
        {"problem", problem == SettingsStore::Problem::None
                        ? nlohmann::json()
                        : nlohmann::json(SettingsStore::ProblemText(problem))},
        {"unsaved", store.UnsavedCount()},
        {"damaged", store.Damage().has_value()},
        {"notice", notice != nullptr && !notice->Shown().empty() ? nlohmann::json(notice->Shown())
                                                                 : nlohmann::json()}};
}

nlohmann::json Analytics(const AnalyticsService& analytics) {
    nlohmann::json out = nlohmann::json::array();
    for (const std::string& line : analytics.Sent()) {
        // The last argument turns exceptions off: a line that is not valid JSON becomes a
        // discarded value in its place, so one bad line does not abort the dump.
        out.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    return out;
}

nlohmann::json LevelSequence() {
    const BootSettings& boot = Assets().Boot();
    nlohmann::json levels = nlohmann::json::array();
    for (const GameScene& scene : boot.AllGameLevels) {
        levels.push_back(scene.SceneName);
    }
    return {{"tutorial", boot.doesGameHaveTutorialScene ? nlohmann::json(boot.tutorialScene)
                                                        : nlohmann::json()},
            {"levels", levels}};
}

// PlayerColor is static and needs no instance, yet it stays null with the other three fields when
// there is no manager.
void AddGameFlow(nlohmann::json& d) {
    GameManager* game = GameManager::Instance();
    if (game == nullptr) {
        return;
    }
    d["gameState"] = StateName(game->CurrentGameState());
    d["paused"] = game->IsPaused();
    d["gameTimer"] = game->GameTimer();
    d["playerColor"] = GameManager::PlayerColor();
}

void AddArena(nlohmann::json& d) {
    CubeGameplayManager* arena = CubeGameplayManager::Instance();
    if (arena == nullptr) {
        return;
    }
    d["arena"] = {{"minX", arena->MinX()},           {"maxX", arena->MaxX()},
                  {"minZ", arena->MinZ()},           {"maxZ", arena->MaxZ()},
                  {"cellSize", arena->GridSizeXZ()}, {"cubeY", arena->CubeY()}};
    // Either detail may be missing, and the player's may be the same object as the unowned one.
    // Without the comparison the unowned cubes would then be reported as the player's: with 40
    // unowned and a shared detail, the result is unowned 40 and human 0.
    const CubeNumberDetail* empty = arena->EmptyDetail();
    const CubeNumberDetail* human = arena->PlayerDetail();
    d["cubes"] = {{"total", arena->AllCubes().size()},
                  {"unowned", empty != nullptr ? empty->CurrentNumber() : 0},
                  {"human", human != nullptr && human != empty ? human->CurrentNumber() : 0}};
    d["upgradeOn"] = arena->CurrentUpgradeOn();
    d["meter"] = arena->CurrentCubeOn();
    d["levelProgress"] = arena->LevelProgress();
}

// Turrets and projectiles are counted before the peg manager is looked up, so they are numbers
// even without one; pegs and queuedTurrets then stay null.
void AddCombat(Engine& engine, nlohmann::json& d) {
    d["turrets"] = engine.FindObjectsOfType<TurretController>().size();
    d["projectiles"] = Projectile::ProjectileCount();
    TurretPegManager* pegs = TurretPegManager::Instance();
    if (pegs == nullptr) {
        return;
    }
    nlohmann::json list = nlohmann::json::array();
    for (const Ref<TurretPeg>& ref : pegs->AllPegsUnchanging()) {
        // A reference that no longer resolves is skipped, so the list can be shorter than the
        // manager's and its indices need not match.
        if (const TurretPeg* peg = ref.Get()) {
            const glm::vec3 p = peg->GetTransform().Position();
            list.push_back({{"x", p.x}, {"z", p.z}, {"free", peg->AssociatedTurret() == nullptr}});
        }
    }
    d["pegs"] = list;
    d["queuedTurrets"] = pegs->QueuedTurrets();
}

void AddPieces(Engine& engine, nlohmann::json& d) {
    std::vector<PieceRoster*> rosters = engine.FindObjectsOfType<PieceRoster>(true);
    if (rosters.empty()) {
        return;
    }
    nlohmann::json list = nlohmann::json::array();
    for (const PieceRoster* roster : rosters) {
        for (const PieceRoster::Entry& entry : roster->Entries()) {
            // An entry can outlast its object. Once the reference gives null, the entry's recorded
            // place is used as the position and the piece is listed as inactive. An object
            // awaiting destruction also counts as inactive, even if the hierarchy still has it
            // active.
            const GameObject* object = entry.object.Get();
            const glm::vec3 p =
                object != nullptr ? object->GetTransform().Position() : entry.placedAt;
            const bool active =
                object != nullptr && object->ActiveInHierarchy() && !object->IsPendingDestroy();
            list.push_back({{"kind", std::string(PieceKindName(entry.kind))},
                            {"x", p.x},
                            {"z", p.z},
                            {"active", active}});
        }
    }
    d["pieces"] = list;
}

const char* OfferStateName(PreGameOfferState state) {
    switch (state) {
        case PreGameOfferState::Available:
            return "available";
        case PreGameOfferState::Unaffordable:
            return "unaffordable";
        case PreGameOfferState::Unavailable:
            return "unavailable";
        case PreGameOfferState::Bought:
            break;
    }
    return "bought";
}

void AddScreens(nlohmann::json& d) {
    nlohmann::json pressable = nlohmann::json::array();
    for (const UiSelectable* widget : Ui().ActivePressables()) {
        pressable.push_back(widget->GetGameObject().Name());
    }
    d["pressable"] = pressable;
    UICanvasManager* screens = UICanvasManager::Instance();
    if (screens == nullptr) {
        return;
    }
    nlohmann::json stack = nlohmann::json::array();
    for (const UICanvasElement* canvas : screens->CurrentCanvasStack()) {
        stack.push_back(std::string(CanvasTypeName(canvas->Type())));
    }
    d["screens"] = stack;
    nlohmann::json offer = nlohmann::json::array();
    if (const UnlockCanvas* unlock = screens->GetCanvasOfType<UnlockCanvas>()) {
        for (const UnlockOfferEntry& entry : unlock->CurrentOffer()) {
            offer.push_back(
                {{"upgrade", entry.upgrade}, {"turret", entry.turret}, {"button", entry.button}});
        }
    }
    d["offer"] = offer;
    if (const PreGameCanvas* preGame = screens->GetCanvasOfType<PreGameCanvas>();
        preGame != nullptr && !preGame->Offers().empty()) {
        nlohmann::json offers = nlohmann::json::array();
        for (std::size_t i = 0; i < preGame->Offers().size(); ++i) {
            const PreGameOffer& o = preGame->Offers()[i];
            const std::string why = o.unavailable ? o.unavailable() : std::string();
            offers.push_back({{"key", o.key},
                              {"title", o.title},
                              {"price", o.price},
                              {"currency", o.gems ? "gems" : "cash"},
                              {"bought", o.isBought && o.isBought()},
                              {"state", OfferStateName(preGame->StateOf(o))},
                              {"unavailable", why.empty() ? nlohmann::json() : nlohmann::json(why)},
                              {"button", "BoostButton" + std::to_string(i)}});
        }
        d["preGame"] = {{"shown", preGame->GetGameObject().ActiveSelf()},
                        {"offers", offers},
                        {"message", preGame->Message()}};
    }
    if (const PieceTip* tip = Engine::Current().FindObjectOfType<PieceTip>()) {
        const std::string shown = tip->Shown();
        d["tip"] = shown.empty() ? nlohmann::json() : nlohmann::json(shown);
    }
    if (const InGameCanvas* hud = screens->GetCanvasOfType<InGameCanvas>()) {
        const auto captions = Engine::Current().FindObjectsOfType<StageCaption>();
        d["hud"] = {{"stage", captions.empty() ? nlohmann::json()
                                               : nlohmann::json(captions.front()->Caption())},
                    {"level", hud->LevelCaption()},
                    {"share", hud->ShareCaption()}};
    }
    if (const SpecialShotLoadout* loadout = SpecialShotLoadout::Instance()) {
        nlohmann::json offered = nlohmann::json::array();
        if (const auto* choice = screens->GetCanvasOfType<SpecialItemCanvas>()) {
            for (const SpecialTurretButton* button : choice->AllButtons()) {
                offered.push_back(std::string(SpecialShotName(button->GetSpecialShotType())));
            }
        }
        nlohmann::json firing = nlohmann::json::array();
        for (const TurretController* turret :
             Engine::Current().FindObjectsOfType<TurretController>()) {
            firing.push_back(turret->Settings().projectileReference.Name());
        }
        d["special"] = {{"offered", offered},
                        {"firing", firing},
                        {"chosen", loadout->Chosen() == SpecialShotType::None
                                       ? nlohmann::json()
                                       : nlohmann::json(SpecialShotName(loadout->Chosen()))}};
    }
    if (const SuccessGameCanvas* success = screens->GetCanvasOfType<SuccessGameCanvas>()) {
        d["reward"] = {
            {"base", success->RewardBase()},
            {"gems", success->GemReward()},
            {"multiplier", success->Multiplier()},
            {"paid", success->IsPaid() ? nlohmann::json(success->Paid()) : nlohmann::json()}};
    }
}

// Done shares the last return with values outside the enum.
const char* StepName(TutorialGuide::Step step) {
    switch (step) {
        case TutorialGuide::Step::Field:
            return "field";
        case TutorialGuide::Step::Peg:
            return "peg";
        case TutorialGuide::Step::Done:
            break;
    }
    return "done";
}

// Null means there is no guide. A guide without a target still gives an object, with a null
// target.
nlohmann::json TutorialHand(Engine& engine) {
    const TutorialGuide* guide = engine.FindObjectOfType<TutorialGuide>();
    if (guide == nullptr) {
        return nullptr;
    }
    const std::optional<glm::vec3> target = guide->Target();
    return {
        {"visible", guide->IsVisible()},
        {"step", StepName(guide->CurrentStep())},
        {"target", target ? nlohmann::json{{"x", target->x}, {"z", target->z}} : nlohmann::json()}};
}

nlohmann::json Stars() {
    const LevelStars* stars = LevelStars::Instance();
    if (stars == nullptr) {
        return nullptr;
    }
    return {{"earned", stars->Earned() > 0 ? nlohmann::json(stars->Earned()) : nlohmann::json()},
            {"best", stars->Best()},
            {"par", stars->Par()}};
}

nlohmann::json WorldMap() {
    const WorldMapData& map = Assets().WorldMap();
    if (map.regions.empty()) {
        return nullptr;
    }
    nlohmann::json regions = nlohmann::json::array();
    for (std::size_t i = 0; i < map.regions.size(); ++i) {
        const WorldMapRegionData& region = map.regions[i];
        regions.push_back(
            {{"name", region.name},
             {"levelsWon", WorldMapProgress::LevelsWon(map, static_cast<int>(i), Assets().Boot())},
             {"owner", WorldMapProgress::OwnerOf(region, *Assets().Colors())},
             {"stars",
              {{"earned", LevelStars::BestOfAll(region.levels)},
               {"of", LevelStars::kMaxStars * static_cast<int>(region.levels.size())}}}});
    }
    const int current = WorldMapProgress::CurrentRegion(map, Assets().Boot());
    const int capture = WorldMapProgress::PendingCapture(map);
    nlohmann::json out = {
        {"regions", regions},
        {"current", current >= 0
                        ? nlohmann::json(map.regions[static_cast<std::size_t>(current)].name)
                        : nlohmann::json()},
        {"capturing", capture >= 0
                          ? nlohmann::json(map.regions[static_cast<std::size_t>(capture)].name)
                          : nlohmann::json()}};
    if (const WorldMapFlow* flow = Engine::Current().FindObjectOfType<WorldMapFlow>()) {
        out["ready"] = flow->IsReady();
        out["caption"] = flow->Caption();
        out["nextBattle"] = flow->NextBattle();
        out["shown"] = flow->ShownOwners();
    }
    return out;
}

}  // namespace

// The answer comes from the GameManager instance, not from the session. It is the enumerator's
// underlying value, so callers depend on the numbering of GameState.
std::optional<int> CurrentGameState(GameSession& /*session*/) {
    if (GameManager* game = GameManager::Instance()) {
        return static_cast<int>(game->CurrentGameState());
    }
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
         {"gameState",     "paused",  "gameTimer",     "playerColor", "arena",        "cubes",
          "upgradeOn",     "meter",   "levelProgress", "turrets",     "projectiles",  "pegs",
          "queuedTurrets", "screens", "offer",         "pressable",   "cash",         "gem",
          "reward",        "pieces",  "preGame",       "special",     "tutorialHand", "stars",
          "hud",           "tip"}) {
        d[field] = nullptr;
    }
    d["focused"] = engine.HasFocus();
    d["audioPaused"] = Audio().Paused();
    d["sounds"] = AudioManager::SoundsStarted();
    d["clicks"] = AudioManager::BlockClicksPlayed();
    d["haptics"] = HapticManager::HapticsPlayedNames();
    d["levelSequence"] = LevelSequence();
    AddGameFlow(d);
    AddArena(d);
    AddCombat(engine, d);
    AddPieces(engine, d);
    AddScreens(d);
    if (const CurrencyManager* currency = CurrencyManager::Instance()) {
        d["cash"] = currency->Cash();
        d["gem"] = currency->Gem();
    }
    d["stars"] = Stars();
    d["worldMap"] = WorldMap();
    d["tutorialHand"] = TutorialHand(engine);
    d["settings"] = Settings(engine.Settings());
    d["storage"] = Storage(engine);
    d["analytics"] = Analytics(engine.Analytics());
    return d;
}

}  // namespace cf

#include "content/scenes/WorldMapScene.h"

#include <algorithm>
#include <cmath>

#include "content/data/GameAssets.h"
#include "content/templates/Palette.h"
#include "content/templates/UiBuilder.h"
#include "content/templates/WorldMapTemplates.h"
#include "core/GameManager.h"
#include "core/LevelStars.h"
#include "core/SceneLoadManager.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "screens/UICanvasManager.h"
#include "worldmap/StateController.h"
#include "worldmap/TransitionCanvas.h"
#include "worldmap/VSCanvas.h"
#include "worldmap/WorldMapExitCanvas.h"
#include "worldmap/WorldMapFlow.h"
#include "worldmap/WorldMapProgress.h"

namespace cf {
namespace {

// Tiles one apart touch: the distance between neighbours' centres is the tile's width.
constexpr float kTile = 2.0f;
// Canvas units the title and the next battle's line take at the top, and the tap hint or
// RESTART at the bottom.
constexpr float kCaptionsHeight = 206.0f;
constexpr float kFooterHeight = 170.0f;
// The same in landscape, where the captions and the footer sit closer to the edges.
constexpr float kWideCaptionsHeight = 108.0f;
constexpr float kWideFooterHeight = 104.0f;

/// Whether the map is laid out a quarter turn round, its long side down the screen: a map
/// wider than deep fills a portrait screen only so, with tiles large enough for their names.
bool TurnsUpright() {
    return !Canvas::IsLandscape(glm::vec2(Engine::Current().GetInput().ScreenSize()));
}

glm::vec3 TileCentre(const WorldMapRegionData& region, bool upright) {
    const glm::vec3 flat{region.at.x * kTile, 0.0f, region.at.y * kTile};
    // The first region, at the map's left, comes to the top.
    return upright ? glm::vec3(flat.z, 0.0f, -flat.x) : flat;
}

void AddMapCamera(Engine& engine, const WorldMapData& map, bool upright) {
    glm::vec3 low{0.0f};
    glm::vec3 high{0.0f};
    for (std::size_t i = 0; i < map.regions.size(); ++i) {
        const glm::vec3 p = TileCentre(map.regions[i], upright);
        low = i == 0 ? p : glm::min(low, p);
        high = i == 0 ? p : glm::max(high, p);
    }
    const glm::vec3 centre = 0.5f * (low + high);
    const float width = high.x - low.x + 2.0f * kTile;
    const float depth = high.z - low.z + 2.0f * kTile;
    const float distance = std::max(width * 1.45f, depth * 1.1f);
    CameraRigLook rig;
    // Every tile, its marker ring included, inside the safe area between the captions above
    // and the hint or RESTART below, whatever the screen's shape.
    const glm::vec3 reach{0.62f * kTile, 0.0f, 0.62f * kTile};
    rig.field = FieldFramingSettings{
        .boxMin = low - reach,
        .boxMax = high + reach + glm::vec3(0.0f, 0.3f, 0.0f),
        .topReserve = kCaptionsHeight,
        .bottomReserve = kFooterHeight,
        .margin = 12.0f,
        .wideLayoutBox = kLandscapeBox,
        .wideTopReserve = kWideCaptionsHeight,
        .wideBottomReserve = kWideFooterHeight,
    };
    // Upright, the map runs away from the view: seen steeper, its far tiles shrink less.
    const float degrees = upright ? 74.0f : 60.0f;
    const float pitch = glm::radians(degrees);
    rig.inGamePosition =
        centre + glm::vec3{0.0f, std::sin(pitch) * distance, -std::cos(pitch) * distance};
    rig.inGameAngles = {degrees, 0.0f, 0.0f};
    rig.endGamePosition = rig.inGamePosition;
    rig.endGameAngles = {degrees - 2.0f, 0.0f, 0.0f};
    rig.blendTime = 1.0f;
    rig.confettiPosition = centre + glm::vec3{0.0f, 3.0f, 0.0f};
    engine.Instantiate(MakeCameraControlTemplate(rig), nullptr);
}

void Captions(GameObject& root, WorldMapFlowSettings& flow) {
    GameObject& canvas = Child(root, "MapCaption");
    ScreenCanvas(canvas, 10);
    GameObject& title = Child(canvas, "Title");
    Place(title, {0.5f, 0.0f}, {0.0f, 110.0f}, {520.0f, 60.0f});
    PlaceWide(title, {0.5f, 0.0f}, {0.0f, 38.0f}, {520.0f, 56.0f});
    flow.caption = Ref<Text>(&Label(title, "World map", 40.0f, kInk, true));
    GameObject& next = Child(canvas, "NextBattle");
    Place(next, {0.5f, 0.0f}, {0.0f, 164.0f}, {520.0f, 40.0f});
    PlaceWide(next, {0.5f, 0.0f}, {0.0f, 84.0f}, {520.0f, 36.0f});
    flow.nextBattle = Ref<Text>(&Label(next, "", 26.0f, kSlateInk, false));
    GameObject& hint = Child(canvas, "ContinueHint");
    Place(hint, {0.5f, 1.0f}, {0.0f, -110.0f}, {500.0f, 40.0f});
    PlaceWide(hint, {0.5f, 1.0f}, {0.0f, -44.0f}, {500.0f, 40.0f});
    Label(hint, "Tap to continue", 28.0f, kInk, false);
    flow.continueHint = Ref<GameObject>(&hint);
}

/// "Next battle: REGION, level N of M" for the region the next level is fought for, or
/// nothing when every region is the player's.
std::string NextBattleLine() {
    const GameAssets& assets = Assets();
    const WorldMapData& map = assets.WorldMap();
    const BootSettings& boot = assets.Boot();
    const int current = WorldMapProgress::CurrentRegion(map, boot);
    if (current < 0 || WorldMapProgress::AllTaken(map)) {
        return {};
    }
    const WorldMapRegionData& region = map.regions[static_cast<std::size_t>(current)];
    return "Next battle: " + region.name + ", level " +
           std::to_string(WorldMapProgress::LevelsWon(map, current, boot) + 1) + " of " +
           std::to_string(region.levels.size());
}

}  // namespace

void BuildWorldMapScene(Scene& /*scene*/) {
    Engine& engine = Engine::Current();
    const GameAssets& assets = Assets();
    const WorldMapData& map = assets.WorldMap();
    const bool upright = TurnsUpright();
    AddMapCamera(engine, map, upright);

    const int captured = WorldMapProgress::PendingCapture(map);
    const BootSettings& boot = assets.Boot();
    const int current =
        WorldMapProgress::AllTaken(map) ? -1 : WorldMapProgress::CurrentRegion(map, boot);
    std::vector<WorldMapRegionLook> looks;
    WorldMapFlowSettings flow;
    for (std::size_t i = 0; i < map.regions.size(); ++i) {
        const WorldMapRegionData& region = map.regions[i];
        // The region being taken shows its rival until the fill.
        const int owner = static_cast<int>(i) == captured
                              ? WorldMapProgress::RivalOf(region, *assets.Colors())
                              : WorldMapProgress::OwnerOf(region, *assets.Colors());
        looks.push_back({.name = region.name,
                         .position = TileCentre(region, upright),
                         .size = kTile * 0.96f,
                         .owner = assets.Colors()->Find(owner),
                         .stars = LevelStars::BestOfAll(region.levels),
                         .starsOf = LevelStars::kMaxStars * static_cast<int>(region.levels.size()),
                         .current = static_cast<int>(i) == current,
                         .levelsWon = WorldMapProgress::LevelsWon(map, static_cast<int>(i), boot),
                         .levels = static_cast<int>(region.levels.size())});
        flow.rivals.push_back(
            assets.Colors()->Find(WorldMapProgress::RivalOf(region, *assets.Colors())));
    }
    // Turned with the map, the tiles' edges keep meeting their neighbours'.
    const WorldMapLook mapLook{.tileTurnDegrees = upright ? 120.0f : 30.0f};
    GameObject& mapObject =
        engine.Instantiate(MakeWorldMapTemplate(std::move(looks), mapLook), nullptr);

    // The template builds the regions in map order.
    std::vector<StateController*> regions;
    mapObject.GetComponentsInChildren(regions, true);
    for (StateController* region : regions) {
        flow.regions.emplace_back(region);
    }
    flow.captured = captured;
    flow.player = assets.Colors()->Find(GameManager::PlayerColor());
    StateController& home = engine.CreateObject("Home").AddComponent<StateController>("Your army");
    home.SetReference(flow.player);
    flow.home = Ref<StateController>(&home);
    flow.allTaken = WorldMapProgress::AllTaken(map);

    GameObject& screens = engine.CreateObject("Screens");
    auto& manager = screens.AddComponent<UICanvasManager>();
    auto* versus = engine.Instantiate(MakeVSCanvasTemplate(), &screens).GetComponent<VSCanvas>();
    GameObject& exitObject = engine.Instantiate(MakeWorldMapExitCanvasTemplate(), &screens);
    manager.SetCanvases({versus, exitObject.GetComponent<WorldMapExitCanvas>()});
    Captions(screens, flow);
    flow.nextBattleText = NextBattleLine;
    flow.transition =
        Ref<TransitionCanvas>(engine.Instantiate(MakeTransitionCanvasTemplate(), &screens)
                                  .GetComponent<TransitionCanvas>());
    flow.onCaptureShown = [] { WorldMapProgress::ClearPendingCapture(); };
    flow.onLeave = [] {
        Engine::Current().Scenes().LoadAsync(SceneLoadManager::kBootScene, LoadSceneMode::Single);
    };
    WorldMapFlow& runner = engine.CreateObject("WorldMapFlow").AddComponent<WorldMapFlow>(flow);

    if (GameObject* restart = exitObject.FindChild("RestartButton")) {
        if (Button* button = restart->GetComponent<Button>()) {
            Ref<WorldMapFlow> ref(&runner);
            button->Keep(button->onClick.Subscribe([ref, &map] {
                WorldMapProgress::Reset(map);
                if (WorldMapFlow* f = ref.Get()) {
                    f->OnRestart();
                }
            }));
        }
    }
}

}  // namespace cf

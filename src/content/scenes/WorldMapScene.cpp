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
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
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

glm::vec3 TileCentre(const WorldMapRegionData& region) {
    return {region.at.x * kTile, 0.0f, region.at.y * kTile};
}

void AddMapCamera(Engine& engine, const WorldMapData& map) {
    glm::vec3 low{0.0f};
    glm::vec3 high{0.0f};
    for (std::size_t i = 0; i < map.regions.size(); ++i) {
        const glm::vec3 p = TileCentre(map.regions[i]);
        low = i == 0 ? p : glm::min(low, p);
        high = i == 0 ? p : glm::max(high, p);
    }
    const glm::vec3 centre = 0.5f * (low + high);
    // Portrait: the map's width decides, with half a tile's margin on each side.
    const float width = high.x - low.x + 2.0f * kTile;
    const float depth = high.z - low.z + 2.0f * kTile;
    const float distance = std::max(width * 1.45f, depth * 1.1f);
    CameraRigLook rig;
    const float pitch = glm::radians(60.0f);
    rig.inGamePosition =
        centre + glm::vec3{0.0f, std::sin(pitch) * distance, -std::cos(pitch) * distance};
    rig.inGameAngles = {60.0f, 0.0f, 0.0f};
    rig.endGamePosition = rig.inGamePosition;
    rig.endGameAngles = {58.0f, 0.0f, 0.0f};
    rig.blendTime = 1.0f;
    rig.confettiPosition = centre + glm::vec3{0.0f, 3.0f, 0.0f};
    engine.Instantiate(MakeCameraControlTemplate(rig), nullptr);
}

Text& Caption(GameObject& root, WorldMapFlowSettings& flow) {
    GameObject& canvas = Child(root, "MapCaption");
    ScreenCanvas(canvas, 10);
    GameObject& title = Child(canvas, "Title");
    Place(title, {0.5f, 0.0f}, {0.0f, 150.0f}, {500.0f, 64.0f});
    Text& text = Label(title, "World map", 40.0f, kInk, true);
    GameObject& hint = Child(canvas, "ContinueHint");
    Place(hint, {0.5f, 1.0f}, {0.0f, -120.0f}, {500.0f, 40.0f});
    Label(hint, "Tap to continue", 28.0f, kInk, false);
    flow.continueHint = Ref<GameObject>(&hint);
    return text;
}

}  // namespace

void BuildWorldMapScene(Scene& /*scene*/) {
    Engine& engine = Engine::Current();
    const GameAssets& assets = Assets();
    const WorldMapData& map = assets.WorldMap();
    AddMapCamera(engine, map);

    const int captured = WorldMapProgress::PendingCapture(map);
    std::vector<WorldMapRegionLook> looks;
    for (std::size_t i = 0; i < map.regions.size(); ++i) {
        const WorldMapRegionData& region = map.regions[i];
        // The region being taken shows its rival until the fill.
        const int owner = static_cast<int>(i) == captured
                              ? WorldMapProgress::RivalOf(region, *assets.Colors())
                              : WorldMapProgress::OwnerOf(region, *assets.Colors());
        looks.push_back(
            {.name = region.name,
             .position = TileCentre(region),
             .size = kTile * 0.96f,
             .owner = assets.Colors()->Find(owner),
             .stars = LevelStars::BestOfAll(region.levels),
             .starsOf = LevelStars::kMaxStars * static_cast<int>(region.levels.size())});
    }
    GameObject& mapObject = engine.Instantiate(MakeWorldMapTemplate(std::move(looks)), nullptr);

    WorldMapFlowSettings flow;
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
    flow.caption = Ref<Text>(&Caption(screens, flow));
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

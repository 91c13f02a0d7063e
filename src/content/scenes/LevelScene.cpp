#include "content/scenes/LevelScene.h"

#include <algorithm>
#include <cmath>

#include "arena/CubeGameplayManager.h"
#include "arena/GameplayCube.h"
#include "arena/ObjectReferenceManager.h"
#include "combat/PlayerController.h"
#include "combat/ResourceManager.h"
#include "combat/TurretPeg.h"
#include "combat/TurretPegManager.h"
#include "content/data/GameAssets.h"
#include "content/data/LevelData.h"
#include "content/scenes/LevelFlow.h"
#include "content/scenes/PieceRoster.h"
#include "content/scenes/WorldMapScene.h"
#include "content/templates/CombatTemplates.h"
#include "content/templates/CurrencyTemplates.h"
#include "content/templates/FeedbackTemplates.h"
#include "content/templates/FlowScreenTemplates.h"
#include "content/templates/PieceTemplates.h"
#include "content/templates/ScreenTemplates.h"
#include "content/templates/TutorialTemplates.h"
#include "content/templates/UiBuilder.h"
#include "content/templates/WorldMapTemplates.h"
#include "core/GameManager.h"
#include "core/LevelStars.h"
#include "economy/CurrencyManager.h"
#include "economy/UpgradeLibrary.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/SceneManager.h"
#include "screens/ConstantCanvas.h"
#include "screens/CurrencyCanvas.h"
#include "screens/SuccessGameCanvas.h"
#include "screens/TutorialCanvas.h"
#include "screens/TutorialGuide.h"
#include "screens/UICanvasManager.h"
#include "screens/UnlockCanvas.h"

namespace cf {
namespace {

constexpr int kGroundLayer = 3;
constexpr int kWallLayer = 9;
// Cubes stand this tall; a captured one sinks most of the way, leaving its top in view.
constexpr float kCubeHeight = 2.0f;
constexpr float kWallHeight = 0.6f;
// Shots fly above the low walls; the walls' colliders reach high enough to turn them back.
constexpr float kWallColliderHeight = 4.0f;
constexpr float kSmallCubeShare = 0.22f;
// Canvas units the HUD takes along the top of the screen (bars, caption and meter).
constexpr float kHudHeight = 176.0f;
// Landscape: the HUD's rows packed closer, and a strip below the field for hints and tips.
constexpr float kWideHudHeight = 132.0f;
constexpr float kWideFooterHeight = 68.0f;
// How far a captured cube's top sinks below the unowned cubes' tops.
constexpr float kCaptureSink = 1.5f;
// Depth below the cubes' tops of the plinth's foot, under the sunk cubes' bottoms.
constexpr float kPlinthFoot = kCubeHeight + kCaptureSink + 0.1f;

struct Footprint {
    float minX = 0.0f;
    float maxX = 0.0f;
    float minZ = 0.0f;
    float maxZ = 0.0f;
};

glm::vec3 CellCentre(const LevelData& level, int column, int row) {
    // Row 0 is the far edge, so z grows towards the top of the screen.
    return {static_cast<float>(column) * level.cellSize, 0.0f,
            static_cast<float>(level.rows - 1 - row) * level.cellSize};
}

Footprint FootprintOf(const LevelData& level) {
    return {-0.5f * level.cellSize, (static_cast<float>(level.columns) - 0.5f) * level.cellSize,
            -0.5f * level.cellSize, (static_cast<float>(level.rows) - 0.5f) * level.cellSize};
}

void AddCube(Engine& engine, GameObject& arena, const LevelData& level, int column, int row,
             CellKind kind) {
    const GameAssets& assets = Assets();
    CubeSettings settings;
    if (kind == CellKind::Start) {
        settings.overrideDefaultColor = assets.Colors()->Find(0);
    }
    GameObject& cube =
        engine.CreateObject("Cube_" + std::to_string(column) + "_" + std::to_string(row), &arena);
    cube.GetTransform().SetPosition(CellCentre(level, column, row));
    GameObject& gfx = engine.CreateObject("GFX", &cube);
    const float edge = kind == CellKind::Small ? level.cellSize * kSmallCubeShare : level.cellSize;
    gfx.GetTransform().SetLocalPosition({0.0f, -0.5f * kCubeHeight, 0.0f});
    gfx.GetTransform().SetLocalScale({edge, kCubeHeight, edge});
    auto& renderer = gfx.AddComponent<MeshRenderer>();
    renderer.mesh = MeshKind::Cube;
    renderer.SetSharedMaterial(assets.Neutral()->BlockMaterial());
    cube.AddComponent<GameplayCube>(settings);
}

/// A box on `layer`; with `colliderHeight` its collider reaches that high above the box's
/// bottom, beyond what is drawn; with `drawnBelow` its mesh reaches that much lower than the
/// collider.
void AddBox(Engine& engine, GameObject& parent, const std::string& name, glm::vec3 centre,
            glm::vec3 size, int layer, const std::shared_ptr<Material>& material,
            float colliderHeight = 0.0f, float drawnBelow = 0.0f) {
    GameObject& box = engine.CreateObject(name, &parent);
    box.SetLayer(layer);
    box.GetTransform().SetPosition(centre);
    auto& collider = box.AddComponent<BoxCollider>();
    collider.size = size;
    if (colliderHeight > size.y) {
        collider.size.y = colliderHeight;
        collider.center.y = 0.5f * (colliderHeight - size.y);
    }
    collider.isStatic = true;
    if (material != nullptr) {
        GameObject& gfx = engine.CreateObject("GFX", &box);
        gfx.GetTransform().SetLocalPosition({0.0f, -0.5f * drawnBelow, 0.0f});
        gfx.GetTransform().SetLocalScale(size + glm::vec3(0.0f, drawnBelow, 0.0f));
        gfx.AddComponent<MeshRenderer>().SetSharedMaterial(material);
    }
}

void AddCamera(Engine& engine, const Footprint& f, float wallThickness) {
    constexpr float kFieldOfView = 60.0f;
    const glm::vec3 centre{0.5f * (f.minX + f.maxX), 0.0f, 0.5f * (f.minZ + f.maxZ)};
    const float width = f.maxX - f.minX + 1.0f;
    const float depth = f.maxZ - f.minZ + 1.0f;
    // Portrait screens are narrow: fit the width at the default aspect, then the depth.
    const float aspect = 540.0f / 960.0f;
    const float halfFov = glm::radians(kFieldOfView * 0.5f);
    const float forWidth = 0.5f * width / (std::tan(halfFov) * aspect);
    const float forDepth = 0.5f * depth / std::tan(halfFov) * 0.8f;
    const float distance = std::max(forWidth, forDepth) * 1.05f;
    const float pitch = glm::radians(58.0f);
    CameraRigLook rig;
    rig.fieldOfView = kFieldOfView;
    rig.inGamePosition =
        centre + glm::vec3{0.0f, std::sin(pitch) * distance, -std::cos(pitch) * distance};
    rig.inGameAngles = {58.0f, 0.0f, 0.0f};
    rig.endGamePosition = centre + glm::vec3{0.0f, distance * 1.15f, -distance * 0.2f};
    rig.endGameAngles = {78.0f, 0.0f, 0.0f};
    rig.confettiPosition = centre + glm::vec3{0.0f, 4.0f, 0.0f};
    // The walls down to the plinth's foot stay in view, below the HUD's bars and caption.
    rig.field = FieldFramingSettings{
        .boxMin = {f.minX - wallThickness, -kPlinthFoot, f.minZ - wallThickness},
        .boxMax = {f.maxX + wallThickness, kWallHeight - 0.2f, f.maxZ + wallThickness},
        .topReserve = kHudHeight,
        .margin = 8.0f,
        .wideLayoutBox = kLandscapeBox,
        .wideTopReserve = kWideHudHeight,
        .wideBottomReserve = kWideFooterHeight,
    };
    engine.Instantiate(MakeCameraControlTemplate(rig), nullptr);
}

void BuildCombat(Engine& engine, const LevelData& level) {
    // Every colour has a projectile pool under its tag, for whatever shoots in that colour.
    ResourceManagerSettings pools;
    const Template projectile = MakeProjectileTemplate(ProjectileLook{}, ProjectileKind::Plain);
    for (const auto& [key, colour] : Assets().Colors()->Entries()) {
        pools.pools.push_back({colour->ProjectileResourceString(), projectile, 24});
    }
    pools.pools.push_back({std::string(CurrencyCanvas::kCoinPoolTag), MakeCoinTemplate(), 10});
    engine.CreateObject("ResourceManager").AddComponent<ResourceManager>(std::move(pools));

    GameObject& pegRoot = engine.CreateObject("Pegs");
    TurretPegManagerSettings pegs;
    const PegLook look;
    int index = 0;
    for (int row = 0; row < level.rows; ++row) {
        for (int column = 0; column < level.columns; ++column) {
            if (level.At(column, row) != CellKind::Peg) {
                continue;
            }
            GameObject& peg =
                engine.Instantiate(MakePegTemplate(look, index++),
                                   CellCentre(level, column, row) + glm::vec3(0, 0.05f, 0),
                                   glm::quat(1, 0, 0, 0), &pegRoot);
            pegs.allPegs.push_back(Ref<TurretPeg>(peg.GetComponent<TurretPeg>()));
        }
    }
    pegRoot.AddComponent<TurretPegManager>(std::move(pegs));

    for (const LevelTurret& authored : level.turrets) {
        auto upgrade = Upgrades().Find(authored.templateName);
        if (upgrade == nullptr || !upgrade->IsTurret()) {
            LogError(level.file + ": turrets: '" + authored.templateName +
                     "' is not a turret upgrade; the turret is left out");
            continue;
        }
        engine.Instantiate(upgrade->TurretTemplate(),
                           CellCentre(level, authored.cell.x, authored.cell.y));
    }
    auto& roster = engine.CreateObject("Pieces").AddComponent<PieceRoster>();
    for (const LevelPiece& piece : level.pieces) {
        roster.Add(piece.kind, engine.Instantiate(
                                   MakePieceTemplate(piece.kind, piece.options),
                                   CellCentre(level, piece.cell.x, piece.cell.y) +
                                       glm::vec3(0.0f, piece.height, 0.0f),
                                   glm::angleAxis(glm::radians(piece.facing), glm::vec3(0, 1, 0))));
    }
}

void BuildScreens(Engine& engine, const LevelData& level) {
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
            success->SetLeaveAction([] {
                Engine::Current().Scenes().LoadAsync(kWorldMapScene, LoadSceneMode::Single);
            });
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
}

}  // namespace

void BuildLevelScene(Scene& /*scene*/, const LevelData& level) {
    Engine& engine = Engine::Current();
    const GameAssets& assets = Assets();
    const Footprint footprint = FootprintOf(level);

    AddCamera(engine, footprint, level.cellSize * 0.5f);
    GameManager& game = engine.CreateObject("GameManager").AddComponent<GameManager>();
    engine.CreateObject("LevelStars").AddComponent<LevelStars>(level.name, level.par);
    engine.CreateObject("CurrencyManager").AddComponent<CurrencyManager>();

    ObjectReferenceSettings references;
    references.emptyPlayerReference = assets.Neutral();
    references.incomeUpgrade = Upgrades().Find("IncomeUpgrade");
    references.playerReferences = assets.Colors();
    references.turretUIMaterial = assets.TurretUiMaterial();
    engine.CreateObject("ObjectReferenceManager").AddComponent<ObjectReferenceManager>(references);

    ArenaSettings arenaSettings;
    arenaSettings.gridSizeXZ = level.cellSize;
    for (const LevelUpgradeSet& authored : level.upgradeSets) {
        UpgradeSet set;
        std::shared_ptr<ScriptableTurretUpgrade>* slots[] = {&set.Upgrade1, &set.Upgrade2,
                                                             &set.Upgrade3};
        int* counts[] = {&set.UpgradeNum1, &set.UpgradeNum2, &set.UpgradeNum3};
        for (std::size_t i = 0; i < authored.upgrades.size(); ++i) {
            *slots[i] = Upgrades().Find(authored.upgrades[i]);
            *counts[i] = authored.counts[i];
        }
        arenaSettings.allUpgradeSets.push_back(std::move(set));
    }
    BuildScreens(engine, level);
    if (UICanvasManager* screens = UICanvasManager::Instance()) {
        WireLevelFlow(level, game, *screens);
    }
    GameObject& arena = engine.CreateObject("Arena");
    // The victory wave starts where the arena object stands: the middle of the field.
    const glm::vec3 arenaCentre = CellCentre(level, level.columns / 2, level.rows / 2);
    arena.GetTransform().SetPosition(arenaCentre);
    for (int row = 0; row < level.rows; ++row) {
        for (int column = 0; column < level.columns; ++column) {
            const CellKind kind = level.At(column, row);
            if (kind != CellKind::Hole) {
                AddCube(engine, arena, level, column, row, kind);
            }
        }
    }
    arena.AddComponent<CubeGameplayManager>(std::move(arenaSettings))
        .SetUpgradeOfferPresenter(&UnlockCanvas::PresentOffer);

    // The surface touches are cast against lies at the cubes' height.
    GameObject& bounds = engine.CreateObject("ArenaBounds");
    const glm::vec3 centre{0.5f * (footprint.minX + footprint.maxX), 0.0f,
                           0.5f * (footprint.minZ + footprint.maxZ)};
    const float width = footprint.maxX - footprint.minX;
    const float depth = footprint.maxZ - footprint.minZ;
    AddBox(engine, bounds, "Ground", centre, {width + 4.0f, 0.02f, depth + 4.0f}, kGroundLayer,
           nullptr);
    auto wallMaterial = std::make_shared<Material>("Wall");
    wallMaterial->DeclareColor(Material::kBaseColor, {0.97f, 0.97f, 0.99f, 1.0f});
    const float t = level.cellSize * 0.5f;
    const float y = kWallHeight * 0.5f - 0.2f;
    // The walls reach down to the plinth's foot: captured cubes sink, and the frame hides
    // everything below the rim.
    const float below = kPlinthFoot - 0.2f;
    AddBox(engine, bounds, "WallLeft", {footprint.minX - t * 0.5f, y, centre.z},
           {t, kWallHeight, depth + 2.0f * t}, kWallLayer, wallMaterial, kWallColliderHeight,
           below);
    AddBox(engine, bounds, "WallRight", {footprint.maxX + t * 0.5f, y, centre.z},
           {t, kWallHeight, depth + 2.0f * t}, kWallLayer, wallMaterial, kWallColliderHeight,
           below);
    AddBox(engine, bounds, "WallNear", {centre.x, y, footprint.minZ - t * 0.5f},
           {width, kWallHeight, t}, kWallLayer, wallMaterial, kWallColliderHeight, below);
    AddBox(engine, bounds, "WallFar", {centre.x, y, footprint.maxZ + t * 0.5f},
           {width, kWallHeight, t}, kWallLayer, wallMaterial, kWallColliderHeight, below);
    // The floor under the cubes, just below where captured ones come to rest: holes in the
    // layout and the gaps round small cubes show ground, not the sky.
    auto floorMaterial = std::make_shared<Material>("Plinth");
    floorMaterial->DeclareColor(Material::kBaseColor, {0.46f, 0.49f, 0.58f, 1.0f});
    GameObject& floor = engine.CreateObject("Plinth", &bounds);
    const float floorTop = -kCaptureSink - 0.05f;
    floor.GetTransform().SetPosition({centre.x, 0.5f * (floorTop - kPlinthFoot), centre.z});
    floor.GetTransform().SetLocalScale({width, kPlinthFoot + floorTop, depth});
    floor.AddComponent<MeshRenderer>().SetSharedMaterial(floorMaterial);

    BuildCombat(engine, level);

    PlayerControllerSettings touch;
    touch.clickSizeUpgrade = Upgrades().Find("TouchSizeUpgrade");
    // A held mouse button keeps painting on a desktop; phones paint once per touch.
    touch.doMouseHold = true;
    engine.CreateObject("PlayerController").AddComponent<PlayerController>(touch);
}

}  // namespace cf

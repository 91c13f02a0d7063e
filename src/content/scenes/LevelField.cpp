#include "content/scenes/LevelField.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "arena/GameplayCube.h"
#include "content/data/GameAssets.h"
#include "content/data/LevelData.h"
#include "content/scenes/LevelGeometry.h"
#include "content/templates/UiBuilder.h"
#include "content/templates/WorldMapTemplates.h"
#include "economy/UpgradeLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace cf {

using namespace level_geometry;

namespace {

constexpr int kGroundLayer = 3;
constexpr int kWallLayer = 9;
// Shots fly above the low walls; the walls' colliders reach high enough to turn them back.
constexpr float kWallColliderHeight = 4.0f;
constexpr float kSmallCubeShare = 0.22f;
// Canvas units the HUD takes along the top of the screen (bars, caption and meter).
constexpr float kHudHeight = 176.0f;
// Landscape: the HUD's rows packed closer, and a strip below the field for hints and tips.
constexpr float kWideHudHeight = 132.0f;
constexpr float kWideFooterHeight = 68.0f;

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

}  // namespace

ArenaSettings ArenaSettingsOf(const LevelData& level) {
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
    return arenaSettings;
}

void BuildLevelCamera(Engine& engine, const LevelData& level) {
    const Footprint f = FootprintOf(level);
    const float wallThickness = level.cellSize * 0.5f;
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

CubeGameplayManager& BuildArena(Engine& engine, const LevelData& level, ArenaSettings settings) {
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
    return arena.AddComponent<CubeGameplayManager>(std::move(settings));
}

void BuildArenaBounds(Engine& engine, const LevelData& level) {
    const Footprint footprint = FootprintOf(level);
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
}

}  // namespace cf

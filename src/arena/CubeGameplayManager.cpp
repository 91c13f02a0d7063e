#include "arena/CubeGameplayManager.h"

#include <optional>
#include <string>
#include <utility>

#include "arena/GameplayCube.h"
#include "arena/ObjectReferenceManager.h"
#include "core/GameManager.h"
#include "core/ProcessState.h"
#include "core/SettingsKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Bounds.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace cf {

CubeGameplayManager::CubeGameplayManager(ArenaSettings settings)
    : settings_(std::move(settings)), grid_(settings_.gridSizeXZ) {}

CubeGameplayManager::~CubeGameplayManager() = default;

void CubeGameplayManager::OnCreate() {
    if (!RegisterSingleton()) {
        return;
    }
    std::vector<GameplayCube*> cubes;
    GetGameObject().GetComponentsInChildren(cubes, true);
    for (GameplayCube* cube : cubes) {
        cube->FiledIn(*this);
    }
    grid_.SetCubes(std::move(cubes));
    if (AllCubes().empty()) {
        const Scene* scene = GetGameObject().GetScene();
        LogError("Arena '" + GetGameObject().Name() + "' in scene '" +
                 (scene != nullptr ? scene->Name() : std::string("?")) +
                 "' has no cubes: there is nothing to capture in this level");
    }

    ObjectReferenceManager* references = ObjectReferenceManager::Instance();
    if (references == nullptr) {
        LogError("Arena '" + GetGameObject().Name() +
                 "' found no ObjectReferenceManager: no colour can be counted");
    }
    emptyDetail_ = &MakeCubeNumberDetail(
        references != nullptr ? references->EmptyPlayerReference() : nullptr, false);
    Keep(Process().progression.onPlayerColorNumberChanged.Subscribe(
        [this](int color) { SetColor(color); }));
    SetColor(GameManager::PlayerColor());

    GenerateGrid();

    int upgradeOn = Engine::Current().Settings().GetInt(keys::kUpgradeOn, 0);
    if (upgradeOn < 0) {
        // No threshold belongs to a negative level: the meter could never be tested.
        LogError("Settings key \"" + std::string(keys::kUpgradeOn) + "\" holds " +
                 std::to_string(upgradeOn) + ", below 0: the upgrade level starts at 0");
        upgradeOn = 0;
    }
    SetCurrentUpgradeOn(upgradeOn);
}

void CubeGameplayManager::GenerateGrid() {
    std::vector<glm::vec3> positions;
    positions.reserve(AllCubes().size());
    for (const GameplayCube* cube : AllCubes()) {
        positions.push_back(cube->GetTransform().Position());
    }
    std::vector<MeshRenderer*> renderers;
    const auto footprint = [&renderers](GameplayCube* cube) -> std::optional<float> {
        renderers.clear();
        cube->GetGameObject().GetComponentsInChildren(renderers, true);
        if (renderers.empty()) {
            return std::nullopt;
        }
        Bounds bounds = renderers.front()->WorldBounds();
        for (const MeshRenderer* renderer : renderers) {
            bounds.Encapsulate(renderer->WorldBounds());
        }
        const glm::vec3 size = bounds.Size();
        return size.x + size.z;
    };
    for (const CubeGrid::Misfiled& m : grid_.Generate(positions, footprint)) {
        LogError("Tried to create a position for cube " + m.cube->GetGameObject().Name() +
                 " at position " + std::to_string(m.x) + ":" + std::to_string(m.y) + "!");
    }
}

std::vector<GameplayCube*> CubeGameplayManager::GetCubesOfDistance(glm::vec3 position,
                                                                   float maxDistance) const {
    std::vector<GameplayCube*> found;
    grid_.GetCubesOfDistance(position, maxDistance, found);
    return found;
}

void CubeGameplayManager::ActivateCubes() {
    for (GameplayCube* cube : AllCubes()) {
        cube->GetGameObject().SetActive(true);
    }
}

void CubeGameplayManager::ForgetCube(GameplayCube& cube) {
    if (!GetGameObject().IsPendingDestroy()) {
        grid_.Forget(&cube);
    }
}

}  // namespace cf

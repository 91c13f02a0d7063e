#include "arena/CubeGameplayManager.h"

#include <string>
#include <utility>

#include "arena/GameplayCube.h"
#include "arena/ObjectReferenceManager.h"
#include "core/GameManager.h"
#include "core/ProcessState.h"
#include "core/SettingsKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace cf {

CubeGameplayManager::CubeGameplayManager(ArenaSettings settings) : settings_(std::move(settings)) {}

CubeGameplayManager::~CubeGameplayManager() = default;

void CubeGameplayManager::OnCreate() {
    if (!RegisterSingleton()) {
        return;
    }
    GetGameObject().GetComponentsInChildren(allCubes_, true);
    for (GameplayCube* cube : allCubes_) {
        cube->arena_ = Ref<CubeGameplayManager>(this);
    }
    if (allCubes_.empty()) {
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
    cubeY_ = allCubes_.empty() ? 0.0f : allCubes_.front()->GetTransform().Position().y;

    int upgradeOn = Engine::Current().Settings().GetInt(keys::kUpgradeOn, 0);
    if (upgradeOn < 0) {
        // No threshold belongs to a negative level: the meter could never be tested.
        LogError("Settings key \"" + std::string(keys::kUpgradeOn) + "\" holds " +
                 std::to_string(upgradeOn) + ", below 0: the upgrade level starts at 0");
        upgradeOn = 0;
    }
    SetCurrentUpgradeOn(upgradeOn);
}

}  // namespace cf

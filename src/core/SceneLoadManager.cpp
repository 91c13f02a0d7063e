#include "core/SceneLoadManager.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/LoadScreenControl.h"
#include "core/ProcessState.h"
#include "core/WorldGameSettingsHandler.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/SettingsStore.h"

namespace cf {
namespace {
// A load whose activation is held back stops here.
constexpr float kActivationPoint = 0.9f;
}  // namespace

SceneLoadManager::SceneLoadManager(BootSettings settings) : settings_(std::move(settings)) {}

SceneLoadManager* SceneLoadManager::Instance() {
    return instance_.Get();
}

bool SceneLoadManager::HasExisted() {
    return Process().boot.hasExisted;
}

GameScene SceneLoadManager::CurrentGameScene() {
    return GameScene{Process().boot.currentGameScene};
}

void SceneLoadManager::OnCreate() {
    SceneLoadManager* registered = Instance();
    if (registered != nullptr && registered != this) {
        LogError("Tried to create a second instance of this singleton!");
        Engine::Current().Destroy(&GetGameObject());
    } else {
        instance_ = Ref<SceneLoadManager>(this);
        registered_ = true;
    }
    if (HasExisted()) {
        Engine::Current().Scenes().ReleaseUnusedAssets();
    }
}

void SceneLoadManager::OnStart() {
    // A duplicate never sets registered_, so it starts no load of its own while its object is
    // being removed.
    if (registered_) {
        Initialize();
    }
}

void SceneLoadManager::Initialize() {
    Engine& engine = Engine::Current();
    if (!HasExisted()) {
        for (const Template& recipe : settings_.singleLoadSceneObjects) {
            engine.Instantiate(recipe, nullptr);
        }
        Process().boot.hasExisted = true;
    }
    WorldGameSettingsHandler::Initialize();
    // Each level is a moment to save what a store that could not write kept in memory.
    engine.Settings().RetrySaving();

    if (settings_.AllGameLevels.empty()) {
        const Scene* scene = GetGameObject().GetScene();
        LogError("SceneLoadManager '" + GetGameObject().Name() + "' in scene '" +
                 (scene != nullptr ? scene->Name() : std::string("?")) +
                 "': AllGameLevels is empty, so there is no level scene to load");
        return;
    }
    const GameScene& chosen =
        settings_.AllGameLevels[settings_.PlayIndex(GameManager::TotalLevelsPlayed())];
    Process().boot.currentGameScene = chosen.SceneName;
    std::string sceneName = chosen.SceneName;
    if (settings_.doesGameHaveTutorialScene && GameManager::IsTutorialLevel()) {
        sceneName = settings_.tutorialScene;
    }
    LoadEnvironment(sceneName);
    hasInitialized_ = true;
}

void SceneLoadManager::LoadEnvironment(const std::string& sceneName) {
    SceneManager& scenes = Engine::Current().Scenes();
    if (!currentEnvironmentScene_.empty()) {
        scenes.UnloadAsync(currentEnvironmentScene_);
    }
    currentLoad_ = scenes.LoadAsync(sceneName, LoadSceneMode::Additive);
    currentEnvironmentScene_ = sceneName;
    if (currentLoad_ == nullptr) {
        return;
    }
    // The handler captures a Ref instead of a bare this, so a load that completes after the loader
    // is gone finds nothing to call.
    Ref<SceneLoadManager> self(this);
    currentLoad_->OnCompleted([self](SceneLoad& load) {
        if (SceneLoadManager* loader = self.Get()) {
            loader->EnvironmentLoaded(load);
        }
    });
}

void SceneLoadManager::EnvironmentLoaded(SceneLoad& /*load*/) {
    FinishLoading();
}

void SceneLoadManager::FinishLoading() {
    LogInfo("Environment Loaded!");
    SceneManager& scenes = Engine::Current().Scenes();
    // The level scene becomes active before the event is raised, so listeners already run with it
    // as the active scene. The boot scene goes last.
    scenes.SetActiveScene(scenes.Find(currentEnvironmentScene_));
    onFinishedLoading_.Raise();
    LoadScreenControl::SetGameLoaded(true);
    scenes.UnloadAsync(kBootScene);
}

void SceneLoadManager::OnUpdate() {
    if (currentLoad_ == nullptr || !hasInitialized_ || currentTotalLoadProgress_ >= 1.0f) {
        return;
    }
    const float progress = currentLoad_->Progress();
    // Allowing activation at this point is what lets a held load run on to completion.
    if (progress >= kActivationPoint) {
        currentLoad_->allowSceneActivation = true;
    }
    currentTotalLoadProgress_ = std::clamp(progress, 0.0f, 1.0f);
}

void SceneLoadManager::RestartLevel() {
    StartRoutine(RestartRoutine());
}

Routine SceneLoadManager::RestartRoutine() {
    SceneManager& scenes = Engine::Current().Scenes();
    std::shared_ptr<SceneLoad> unload;
    if (!currentEnvironmentScene_.empty()) {
        unload = scenes.UnloadAsync(currentEnvironmentScene_);
    }
    // The assets are released only after the unload is done, because until then the old level may
    // still be using them. With no unload to wait for, the routine goes straight on.
    if (unload != nullptr) {
        co_await WaitUntil{[unload] { return unload->IsDone(); }};
    }
    currentEnvironmentScene_.clear();
    scenes.ReleaseUnusedAssets();
    scenes.LoadAsync(kBootScenePosition, LoadSceneMode::Single);
}

}  // namespace cf

#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/BootSettings.h"
#include "core/GameScene.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneLoad.h"

namespace cf {

/// The boot scene's loader: at its first frame it loads the settings, picks the level scene
/// from the progression counters, loads it beside the boot scene, hands over to it and
/// unloads the boot scene.
///
/// A second loader while one lives logs an error and removes its own object; the accessor
/// never searches the scene.
class SceneLoadManager : public Component {
public:
    /// Name of the boot scene, which holds the loader and the loading screen.
    static constexpr std::string_view kBootScene = "SceneInitialization";
    /// Position of the boot scene in the scene list, where a restart begins.
    static constexpr int kBootScenePosition = 1;

    explicit SceneLoadManager(BootSettings settings = {});

    /// The registered loader while it lives, else nullptr.
    static SceneLoadManager* Instance();
    /// Whether a boot of this process has already made the single-load objects.
    static bool HasExisted();
    /// The entry of the level list chosen at the latest boot, also when the tutorial played.
    static GameScene CurrentGameScene();

    /// Raised when the level scene has finished loading.
    Event<>& OnFinishedLoading() { return onFinishedLoading_; }
    bool HasInitialized() const { return hasInitialized_; }
    float CurrentTotalLoadProgress() const { return currentTotalLoadProgress_; }
    const std::shared_ptr<SceneLoad>& CurrentLoad() const { return currentLoad_; }
    const std::string& CurrentEnvironmentScene() const { return currentEnvironmentScene_; }
    const BootSettings& Settings() const { return settings_; }

    /// Makes the single-load objects on the first boot, loads the settings, picks the level
    /// scene and starts loading it. Again on a living loader, it reloads the chosen scene.
    void Initialize();
    /// Loads the named scene beside the loaded ones, unloading the one loaded before.
    void LoadEnvironment(const std::string& sceneName);
    /// Completion handler of the level-scene load.
    void EnvironmentLoaded(SceneLoad& load);
    /// Makes the level scene active, announces it and unloads the boot scene.
    void FinishLoading();
    /// Unloads the level scene, then reopens the boot scene in place of every scene.
    void RestartLevel();

    /// Answers of a platform's tracking-permission prompt; each only initializes.
    void TrackingPermissionNotDetermined() { Initialize(); }
    void TrackingPermissionRestricted() { Initialize(); }
    void TrackingPermissionDenied() { Initialize(); }
    void TrackingPermissionAuthorized() { Initialize(); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    Routine RestartRoutine();

    BootSettings settings_;
    Event<> onFinishedLoading_;
    bool hasInitialized_ = false;
    float currentTotalLoadProgress_ = 0.0f;
    std::shared_ptr<SceneLoad> currentLoad_;
    std::string currentEnvironmentScene_;
    bool registered_ = false;

    // Ids never resolve in another engine's registry, so a test's next engine starts with none.
    static inline Ref<SceneLoadManager> instance_;
};

}  // namespace cf

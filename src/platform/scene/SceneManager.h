#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoad.h"

namespace cf {

class Engine;

enum class LoadSceneMode { Single, Additive };

/// Builds a scene's objects; runs when the scene activates.
using SceneBuilder = std::function<void(Scene&)>;

/// The scene list and the loaded scenes. Loads run over frames as a background loader would;
/// their scenes activate and their handlers run on the main thread.
class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    /// Appends a scene to the scene list; its position is the number of scenes before it.
    void Register(std::string name, SceneBuilder builder);
    int ListCount() const { return static_cast<int>(list_.size()); }
    /// Position of the named scene in the list, or -1.
    int PositionOf(std::string_view name) const;

    std::shared_ptr<SceneLoad> LoadAsync(std::string_view name, LoadSceneMode mode);
    std::shared_ptr<SceneLoad> LoadAsync(int position, LoadSceneMode mode);
    /// Builds the scene at once (the first scene of the game, and tests).
    Scene* LoadNow(std::string_view name, LoadSceneMode mode);
    /// Destroys the named scene's objects at the end of the frame; done the frame after.
    std::shared_ptr<SceneLoad> UnloadAsync(std::string_view name);

    Scene* ActiveScene() const { return active_; }
    bool SetActiveScene(Scene* scene);
    Scene* Find(std::string_view name) const;
    /// Loaded scenes in load order, not counting the one that outlives loads.
    std::vector<Scene*> Loaded() const;
    /// Every scene whose objects take part in frames, the one that outlives loads last.
    std::vector<Scene*> AllForSearch() const;
    /// Whether `scene` is one of `AllForSearch`, without listing them.
    bool IsSearched(const Scene* scene) const;
    /// The scene whose objects outlive every load.
    Scene& Persistent() { return *persistent_; }
    /// Unreferenced assets are freed by their owners already; this only says so.
    void ReleaseUnusedAssets();

    /// One frame of progress for every load under way.
    void Advance();

    /// Destroys every scene now (engine shutdown).
    void DestroyAll();

private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    Scene* Activate(const Entry& entry, int position, bool single);
    /// Destroys the scene's objects; with `spread` its inactive roots wait for the frames
    /// after (`FreeDying`).
    void Unload(Scene& scene, bool spread);
    /// Destroys up to `roots` roots of the unloaded scenes that still hold some.
    void FreeDying(std::size_t roots);

    Engine& engine_;
    std::vector<Entry> list_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    /// Unloaded scenes whose inactive roots are freed over the next frames.
    std::vector<std::unique_ptr<Scene>> dying_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    std::vector<std::shared_ptr<SceneLoad>> pending_;
};

}  // namespace cf

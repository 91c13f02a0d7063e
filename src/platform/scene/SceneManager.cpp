#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <limits>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

namespace cf {
namespace {
// A load reaches the activation point over three frames, as a background loader would.
constexpr float kProgressPerFrame = 0.3f;
constexpr float kActivationPoint = 0.9f;
// Inactive roots of an unloaded scene freed a frame: pooled copies are mostly single objects,
// so this spreads a pool-heavy level's thousands over the few quiet frames of a load.
constexpr std::size_t kDyingRootsPerFrame = 6144;
}  // namespace

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, SceneBuilder builder) {
    list_.push_back({std::move(name), std::move(builder)});
}

// Compares names exactly, in list order, so the first of two equal names wins.
int SceneManager::PositionOf(std::string_view name) const {
    for (std::size_t i = 0; i < list_.size(); ++i) {
        if (list_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::shared_ptr<SceneLoad> SceneManager::LoadAsync(std::string_view name, LoadSceneMode mode) {
    auto load = std::make_shared<SceneLoad>();
    load->sceneName_ = std::string(name);
    load->buildIndex_ = PositionOf(name);
    load->single_ = mode == LoadSceneMode::Single;
    // An unknown name yields nullptr and queues nothing, so callers must check before adding a
    // handler or reading progress.
    if (load->buildIndex_ < 0) {
        LogError("Scene '" + std::string(name) + "' is not in the scene list");
        return nullptr;
    }
    pending_.push_back(load);
    return load;
}

std::shared_ptr<SceneLoad> SceneManager::LoadAsync(int position, LoadSceneMode mode) {
    if (position < 0 || position >= ListCount()) {
        LogError("Scene position " + std::to_string(position) + " is outside the scene list");
        return nullptr;
    }
    return LoadAsync(list_[static_cast<std::size_t>(position)].name, mode);
}

// Bypasses the pending queue: the builder has run by the time this returns, and there is no
// SceneLoad to carry handlers.
Scene* SceneManager::LoadNow(std::string_view name, LoadSceneMode mode) {
    const int position = PositionOf(name);
    if (position < 0) {
        LogError("Scene '" + std::string(name) + "' is not in the scene list");
        return nullptr;
    }
    return Activate(list_[static_cast<std::size_t>(position)], position,
                    mode == LoadSceneMode::Single);
}

std::shared_ptr<SceneLoad> SceneManager::UnloadAsync(std::string_view name) {
    Scene* scene = Find(name);
    if (scene == nullptr) {
        LogError("Cannot unload scene '" + std::string(name) + "': it is not loaded");
        return nullptr;
    }
    auto load = std::make_shared<SceneLoad>();
    load->sceneName_ = scene->Name();
    load->buildIndex_ = scene->BuildIndex();
    load->unload_ = true;
    // Find skips the scene from here on, so a second unload request cannot pick it again. Its
    // objects stay until the next Advance.
    scene->unloading_ = true;
    pending_.push_back(load);
    return load;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    // The persistent scene can never be active, and a refused call leaves the current choice as it
    // was.
    if (scene == nullptr || !scene->loaded_ || scene == persistent_.get()) {
        return false;
    }
    active_ = scene;
    return true;
}

Scene* SceneManager::Find(std::string_view name) const {
    for (const auto& scene : scenes_) {
        if (scene->Name() == name && scene->loaded_ && !scene->unloading_) {
            return scene.get();
        }
    }
    return nullptr;
}

// Scenes marked for unloading are still included until Unload removes them. The vector is a
// snapshot, and it does not keep its scenes alive.
std::vector<Scene*> SceneManager::Loaded() const {
    std::vector<Scene*> out;
    for (const auto& scene : scenes_) {
        out.push_back(scene.get());
    }
    return out;
}

std::vector<Scene*> SceneManager::AllForSearch() const {
    std::vector<Scene*> out = Loaded();
    out.push_back(persistent_.get());
    return out;
}

bool SceneManager::IsSearched(const Scene* scene) const {
    return scene == persistent_.get() ||
           std::any_of(scenes_.begin(), scenes_.end(),
                       [scene](const std::unique_ptr<Scene>& s) { return s.get() == scene; });
}

void SceneManager::ReleaseUnusedAssets() {
    LogInfo("Released unreferenced assets");
}

Scene* SceneManager::Activate(const Entry& entry, int position, bool single) {
    if (single) {
        // Every scene but the one that outlives loads goes before the new one is built.
        while (!scenes_.empty()) {
            Unload(*scenes_.front(), true);
        }
    }
    scenes_.push_back(std::make_unique<Scene>(entry.name, position));
    Scene* scene = scenes_.back().get();
    if (active_ == nullptr) {
        active_ = scene;
    }
    // Objects the builder makes land in the scene being built.
    Scene* previousActive = active_;
    active_ = scene;
    engine_.BeginBuild();
    if (entry.builder) {
        entry.builder(*scene);
    }
    active_ = single ? scene : previousActive;
    engine_.EndBuild();
    return scene;
}

void SceneManager::Unload(Scene& scene, bool spread) {
    scene.unloading_ = true;
    // Whatever takes part in frames goes now. An inactive root (a pool's idle copies) takes no
    // part in them and is found by no search once its scene has left the list, so it can wait
    // for the frames after, where freeing thousands of them costs no single frame.
    std::vector<GameObject*>& roots = scene.roots_;
    // The roots that go now move to the back, in their order, so each is taken from there.
    const auto now =
        spread ? std::stable_partition(roots.begin(), roots.end(),
                                       [](const GameObject* root) { return !root->ActiveSelf(); })
               : roots.begin();
    for (std::size_t left = static_cast<std::size_t>(roots.end() - now); left > 0; --left) {
        engine_.DestroyNow(*roots.back());
    }
    scene.loaded_ = false;
    const bool wasActive = active_ == &scene;
    const auto at =
        std::find_if(scenes_.begin(), scenes_.end(),
                     [&scene](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
    if (!roots.empty()) {
        dying_.push_back(std::move(*at));
    }
    scenes_.erase(at);
    if (wasActive) {
        active_ = scenes_.empty() ? nullptr : scenes_.front().get();
    }
}

void SceneManager::FreeDying(std::size_t roots) {
    while (!dying_.empty() && roots > 0) {
        Scene& scene = *dying_.front();
        while (!scene.roots_.empty() && roots > 0) {
            engine_.DestroyNow(*scene.roots_.back());
            --roots;
        }
        if (scene.roots_.empty()) {
            dying_.erase(dying_.begin());
        }
    }
}

void SceneManager::Advance() {
    FreeDying(kDyingRootsPerFrame);
    // Handlers may start new loads; those begin moving next frame.
    std::vector<std::shared_ptr<SceneLoad>> pending = pending_;
    std::vector<std::shared_ptr<SceneLoad>> finished;
    for (const auto& load : pending) {
        if (load->unload_) {
            for (auto& s : scenes_) {
                if (s->Name() == load->sceneName_ && s->unloading_) {
                    Unload(*s, true);
                    break;
                }
            }
            load->progress_ = 1.0f;
            load->done_ = true;
            finished.push_back(load);
            continue;
        }
        if (load->progress_ < kActivationPoint) {
            load->progress_ = std::min(kActivationPoint, load->progress_ + kProgressPerFrame);
            continue;
        }
        if (!load->allowSceneActivation) {
            continue;
        }
        Activate(list_[static_cast<std::size_t>(load->buildIndex_)], load->buildIndex_,
                 load->single_);
        load->progress_ = 1.0f;
        load->done_ = true;
        finished.push_back(load);
    }
    for (const auto& load : finished) {
        std::erase(pending_, load);
    }
    for (const auto& load : finished) {
        std::vector<std::function<void(SceneLoad&)>> handlers = std::move(load->handlers_);
        load->handlers_.clear();
        for (auto& handler : handlers) {
            handler(*load);
        }
    }
}

void SceneManager::DestroyAll() {
    pending_.clear();
    while (!scenes_.empty()) {
        Unload(*scenes_.front(), false);
    }
    FreeDying(std::numeric_limits<std::size_t>::max());
    while (!persistent_->roots_.empty()) {
        engine_.DestroyNow(*persistent_->roots_.back());
    }
    active_ = nullptr;
}

}  // namespace cf

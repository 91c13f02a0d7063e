#include "platform/scene/SceneManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

namespace cf {
namespace {
// A load reaches the activation point over three frames, as a background loader would.
constexpr float kProgressPerFrame = 0.3f;
constexpr float kActivationPoint = 0.9f;
}  // namespace

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, SceneBuilder builder) {
    list_.push_back({std::move(name), std::move(builder)});
}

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
    scene->unloading_ = true;
    pending_.push_back(load);
    return load;
}

bool SceneManager::SetActiveScene(Scene* scene) {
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
            Unload(*scenes_.front());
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

void SceneManager::Unload(Scene& scene) {
    scene.unloading_ = true;
    while (!scene.roots_.empty()) {
        engine_.DestroyNow(*scene.roots_.back());
    }
    scene.loaded_ = false;
    const bool wasActive = active_ == &scene;
    std::erase_if(scenes_, [&scene](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
    if (wasActive) {
        active_ = scenes_.empty() ? nullptr : scenes_.front().get();
    }
}

void SceneManager::Advance() {
    // Handlers may start new loads; those begin moving next frame.
    std::vector<std::shared_ptr<SceneLoad>> pending = pending_;
    std::vector<std::shared_ptr<SceneLoad>> finished;
    for (const auto& load : pending) {
        if (load->unload_) {
            for (auto& s : scenes_) {
                if (s->Name() == load->sceneName_ && s->unloading_) {
                    Unload(*s);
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
        Unload(*scenes_.front());
    }
    while (!persistent_->roots_.empty()) {
        engine_.DestroyNow(*persistent_->roots_.back());
    }
    active_ = nullptr;
}

}  // namespace cf

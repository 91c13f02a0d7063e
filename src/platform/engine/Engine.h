#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/AsyncScheduler.h"
#include "platform/core/ObjectRegistry.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"
#include "platform/engine/EngineObserver.h"
#include "platform/scene/CallbackList.h"

namespace cf {

// The services are declared only: a file that uses one includes its header, so a change to a
// service rebuilds its users and not every user of the engine.
class AnalyticsService;
class Component;
class GameObject;
class Input;
class RenderRegistry;
class Scene;
class SceneManager;
class SettingsStore;
class Template;

/// A service that takes part in the frame loop beside the components (physics, tweens,
/// animation, audio, the camera rig). Called in the order the systems were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Right after input, before anything of the frame has run.
    virtual void BeginFrame() {}
    /// After the components' physics-step callbacks, once per physics step.
    virtual void FixedStep() {}
    /// After the components' frame updates and the routine pass.
    virtual void Update() {}
    /// After the components' after-frame updates.
    virtual void LateUpdate() {}
};

/// The engine: the object registry, the scenes, the clock, input and the frame loop. One is
/// current at a time (the game's, or a test's).
///
/// One frame (`Step`): input; `OnStart` of components that have not started; physics steps of
/// 0.02 s of scaled time, each running `OnFixedUpdate` then the systems' `FixedStep`
/// (contacts); `OnUpdate`; the routine pass; async sequences; systems' `Update`;
/// `OnLateUpdate`; systems' `LateUpdate`; scene loads; end-of-frame routines; then deferred
/// destruction.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    Time& GetTime() { return time_; }
    Input& GetInput() { return *input_; }
    SceneManager& Scenes() { return *scenes_; }
    RoutineScheduler& Routines() { return routines_; }
    AsyncScheduler& Async() { return async_; }
    ObjectRegistry& Registry() { return registry_; }
    /// The live drawable components, for building frames: the render registry, made on first
    /// use and then told of the engine's changes. A template so that only its callers, which
    /// include the registry, need it: the engine's own code uses nothing of the render folder.
    template <typename Registry = RenderRegistry>
    Registry& Renderers() {
        if (renderers_ == nullptr) {
            Registry& made = GetService<Registry>();
            renderers_ = &made;
            observer_ = &made;
        }
        return *renderers_;
    }
    /// The settings store; an in-memory one, opened on first use, until the app gives it the
    /// player's file.
    SettingsStore& Settings();
    void SetSettings(std::unique_ptr<SettingsStore> store);
    /// The analytics service; recording in memory until the app gives it a backend.
    AnalyticsService& Analytics() { return *analytics_; }
    void SetAnalytics(std::unique_ptr<AnalyticsService> analytics);

    /// A new active object in `scene` (default: the active scene), under `parent` if given.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr,
                             Scene* scene = nullptr);
    /// Builds the template's tree at the world position and rotation.
    GameObject& Instantiate(const Template& recipe, glm::vec3 position,
                            glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                            GameObject* parent = nullptr, Scene* scene = nullptr);
    /// Builds the template's tree under `parent`, keeping the recipe's local placement.
    GameObject& Instantiate(const Template& recipe, GameObject* parent);

    /// Deferred to the end of the frame; the object counts as alive until then.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    /// Moves a root object into the scene that outlives loads.
    void DontDestroyOnLoad(GameObject& object);

    /// While a build is open, creation callbacks wait until the outermost build ends, so a
    /// recipe's components all exist before any of them is created.
    void BeginBuild();
    void EndBuild();

    /// Runs one frame of `unscaledDelta` seconds.
    void Step(float unscaledDelta);
    /// Runs deferred destruction now (end of frame, scene changes).
    void FlushDestroyed();

    void AddSystem(EngineSystem& system);
    void RemoveSystem(EngineSystem& system);

    /// The engine's own service of type T, made on first use; one that is an `EngineSystem`
    /// joins the frame loop. Services outlive every scene object of their engine.
    template <typename T>
    T& GetService() {
        for (auto& service : services_) {
            if (auto* holder = dynamic_cast<ServiceHolder<T>*>(service.get())) {
                return holder->value;
            }
        }
        auto holder = std::make_unique<ServiceHolder<T>>();
        T& ref = holder->value;
        services_.push_back(std::move(holder));
        if constexpr (std::is_base_of_v<EngineSystem, T>) {
            AddSystem(ref);
        }
        return ref;
    }

    /// Every component of type T in the loaded scenes, in scene then hierarchy order (defined
    /// in `EngineSearch.h`).
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false);
    /// Whether `component` is a live one of this engine's, on an object of a loaded scene
    /// (active or not): what a search of the loaded scenes would find.
    bool IsInLoadedScene(const Component& component) const;
    /// A root or nested object by name in the loaded scenes, active or not.
    GameObject* FindObject(std::string_view name);

    /// What is unsound in the engine's own structures, one line each, empty when all hold:
    /// object storage and registry slots, the component list and its holes, the callback
    /// lists, the render registry, and parents and children that name each other. Builds
    /// with assertions check after every frame while `ValidateEveryStep` is on.
    std::vector<std::string> Validate() const;
    /// The engine and allocation suites turn this on; it costs a walk of everything a frame.
    static void ValidateEveryStep(bool on);

    /// Application events, passed on to every component.
    void NotifyQuit();
    void NotifyFocus(bool focused);
    /// False from a focus loss (the window left, the page hidden) until the focus returns.
    bool HasFocus() const { return focused_; }

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend class Transform;
    friend struct EngineFaults;

    struct ServiceBase {
        virtual ~ServiceBase() = default;
    };
    template <typename T>
    struct ServiceHolder : ServiceBase {
        T value;
    };

    void RegisterComponent(Component& component);
    /// A component's live state changed: it joins the lists of the callbacks it now takes.
    void LiveChanged(Component& component);
    /// A component is about to be freed.
    void Unlist(Component& component);
    /// The object's transform (or one above it) changed.
    void Moved(GameObject& object) {
        if (observer_ != nullptr) {
            observer_->Moved(object);
        }
    }
    void RunCreation(GameObject& object);
    void DestroyNow(GameObject& object);
    /// Frees up to `count` destroyed objects that were left for later.
    void FreeBuried(std::size_t count);
    void CompactBehaviours();
    void CheckAfterStep() const;
    template <typename F>
    void ForEachBehaviour(F&& f);

    ObjectRegistry registry_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<AnalyticsService> analytics_;
    Time time_;
    std::unique_ptr<Input> input_;
    RoutineScheduler routines_;
    AsyncScheduler async_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    /// Every component, in creation order, for the rare calls that reach them all.
    std::vector<Component*> behaviours_;
    std::size_t behaviourHoles_ = 0;
    std::uint64_t nextOrder_ = 0;
    CallbackList starts_;
    CallbackList fixedUpdates_;
    CallbackList updates_;
    CallbackList lateUpdates_;
    RenderRegistry* renderers_ = nullptr;
    EngineObserver* observer_ = nullptr;
    std::vector<GameObject*> buildQueue_;
    std::vector<ObjectId> destroyQueue_;
    std::vector<EngineSystem*> systems_;
    /// Scratch of hierarchy walks, kept so that activating pooled objects allocates nothing.
    std::vector<GameObject*> walkStack_;
    /// Scratch of `DestroyNow`, kept so that unloading a scene of many roots is not a heap
    /// call per root.
    std::vector<GameObject*> destroySubtree_;
    std::vector<GameObject*> destroyStack_;
    std::vector<Component*> destroyComponents_;
    /// Destroyed objects whose components all free only memory: gone from every list and the
    /// registry, freed a share a frame so that unloading a large arena is no single long frame.
    std::vector<std::unique_ptr<GameObject>> buried_;
    std::vector<std::unique_ptr<ServiceBase>> services_;
    int buildDepth_ = 0;
    int iterating_ = 0;
    bool focused_ = true;
    Engine* previous_ = nullptr;
};

/// Shorthands on the current engine.
inline void Destroy(GameObject* object) {
    Engine::Current().Destroy(object);
}
inline void Destroy(Component* component) {
    Engine::Current().Destroy(component);
}

}  // namespace cf

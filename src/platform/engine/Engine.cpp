#include "platform/engine/Engine.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Input.h"
#include "platform/scene/ObjectList.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Template.h"
#include "platform/store/AnalyticsService.h"
#include "platform/store/SettingsStore.h"

namespace cf {
namespace {
Engine* g_engine = nullptr;

// Left-over objects freed a frame: an arena's cubes go over the quiet frames of a load.
constexpr std::size_t kBuriedFreedPerFrame = 8192;

constexpr std::uint8_t kStartBit = 1;
constexpr std::uint8_t kFixedBit = 2;
constexpr std::uint8_t kUpdateBit = 4;
constexpr std::uint8_t kLateBit = 8;
}  // namespace

Engine::Engine()
    : analytics_(std::make_unique<AnalyticsService>(nullptr)),
      input_(std::make_unique<Input>()),
      routines_(time_),
      async_(time_),
      scenes_(std::make_unique<SceneManager>(*this)),
      starts_(kStartBit,
              [](const Component& c) {
                  return !c.started_ && c.created_ && c.liveEnabled_ && !c.destroyed_;
              }),
      fixedUpdates_(kFixedBit,
                    [](const Component& c) {
                        return c.started_ && c.liveEnabled_ && c.wantsFixedUpdate_ && !c.destroyed_;
                    }),
      updates_(kUpdateBit,
               [](const Component& c) {
                   return c.started_ && c.liveEnabled_ && c.wantsUpdate_ && !c.destroyed_;
               }),
      lateUpdates_(kLateBit, [](const Component& c) {
          return c.started_ && c.liveEnabled_ && c.wantsLateUpdate_ && !c.destroyed_;
      }) {
    previous_ = g_engine;
    g_engine = this;
    ObjectRegistry::SetCurrent(&registry_);
}

Engine::~Engine() {
    scenes_->DestroyAll();
    FlushDestroyed();
    buried_.clear();
    // Anything left goes while the services and the render registry it may lean on still live.
    objects_.clear();
    systems_.clear();
    observer_ = nullptr;
    renderers_ = nullptr;
    while (!services_.empty()) {
        services_.pop_back();  // newest first: a later service may lean on an earlier one
    }
    g_engine = previous_;
    ObjectRegistry::SetCurrent(previous_ != nullptr ? &previous_->registry_ : nullptr);
}

Engine& Engine::Current() {
    assert(g_engine != nullptr && "no engine is running");
    return *g_engine;
}

bool Engine::HasCurrent() {
    return g_engine != nullptr;
}

GameObject& Engine::CreateObject(std::string name, GameObject* parent, Scene* scene) {
    if (scene == nullptr) {
        scene = parent != nullptr ? parent->GetScene() : scenes_->ActiveScene();
    }
    if (scene == nullptr) {
        scene = &scenes_->Persistent();
    }
    auto object = std::make_unique<GameObject>(std::move(name), scene);
    GameObject& ref = *object;
    ref.storageIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    scene->roots_.push_back(&ref);
    if (parent != nullptr) {
        ref.transform_.SetParent(parent, false);
    }
    if (buildDepth_ > 0) {
        ref.inBuild_ = true;
        buildQueue_.push_back(&ref);
    }
    return ref;
}

GameObject& Engine::Instantiate(const Template& recipe, glm::vec3 position, glm::quat rotation,
                                GameObject* parent, Scene* scene) {
    BeginBuild();
    GameObject& root = CreateObject(recipe.Name(), parent, scene);
    recipe.Build(root);
    root.GetTransform().SetPosition(position);
    root.GetTransform().SetRotation(rotation);
    EndBuild();
    return root;
}

GameObject& Engine::Instantiate(const Template& recipe, GameObject* parent) {
    BeginBuild();
    GameObject& root = CreateObject(recipe.Name(), parent, nullptr);
    recipe.Build(root);
    EndBuild();
    return root;
}

void Engine::BeginBuild() {
    ++buildDepth_;
}

void Engine::EndBuild() {
    if (--buildDepth_ > 0) {
        return;
    }
    // Creation callbacks may build more; those join the queue and are handled here too.
    std::vector<ObjectId> ids;
    ids.reserve(buildQueue_.size());
    for (GameObject* o : buildQueue_) {
        o->inBuild_ = false;
        ids.push_back(o->Id());
    }
    buildQueue_.clear();
    // A large build outgrows the caches, and each object leads to its component list and on
    // to its components: fetch each link a few objects ahead of the one being created.
    auto ahead = [&](std::size_t i, std::size_t distance) -> GameObject* {
        return i + distance < ids.size()
                   ? static_cast<GameObject*>(registry_.Resolve(ids[i + distance]))
                   : nullptr;
    };
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (GameObject* o = ahead(i, 24)) {
            o->Prefetch();
        }
        if (GameObject* o = ahead(i, 12)) {
            __builtin_prefetch(o->components_.data());
        }
        if (GameObject* o = ahead(i, 4)) {
            for (const auto& c : o->components_) {
                __builtin_prefetch(c.get());
            }
        }
        if (auto* o = static_cast<GameObject*>(registry_.Resolve(ids[i]))) {
            RunCreation(*o);
        }
    }
}

void Engine::RunCreation(GameObject& object) {
    if (object.ActiveInHierarchy()) {
        object.RefreshComponents(true);
    }
}

void Engine::RegisterComponent(Component& component) {
    component.behaviourIndex_ = behaviours_.size();
    component.order_ = nextOrder_++;
    behaviours_.push_back(&component);
    // Each frame list has room for every component there is, so none grows when a pooled
    // object comes back in play.
    const std::size_t count = behaviours_.size() - behaviourHoles_;
    for (CallbackList* list : {&starts_, &fixedUpdates_, &updates_, &lateUpdates_}) {
        list->Reserve(count);
    }
}

void Engine::LiveChanged(Component& c) {
    if (!c.liveEnabled_) {
        for (CallbackList* list : {&starts_, &fixedUpdates_, &updates_, &lateUpdates_}) {
            if (list->Lists(c)) {
                list->MarkStale();
            }
        }
        if (observer_ != nullptr) {
            observer_->LiveChanged(c);
        }
        return;
    }
    if (!c.started_) {
        if (!c.created_) {
            return;
        }
        if (c.wantsStart_ || c.wantsFixedUpdate_ || c.wantsUpdate_ || c.wantsLateUpdate_) {
            starts_.Add(c);
        } else {
            c.started_ = true;  // nothing waits for its start
        }
        return;
    }
    if (c.wantsFixedUpdate_) {
        fixedUpdates_.Add(c);
    }
    if (c.wantsUpdate_) {
        updates_.Add(c);
    }
    if (c.wantsLateUpdate_) {
        lateUpdates_.Add(c);
    }
}

void Engine::Unlist(Component& c) {
    for (CallbackList* list : {&starts_, &fixedUpdates_, &updates_, &lateUpdates_}) {
        list->Forget(c);
    }
    if (observer_ != nullptr) {
        observer_->Forget(c);
    }
    assert(c.behaviourIndex_ < behaviours_.size() && behaviours_[c.behaviourIndex_] == &c &&
           "a component leaves the list at the index it was given");
    behaviours_[c.behaviourIndex_] = nullptr;
    ++behaviourHoles_;
}

void Engine::Destroy(GameObject* object) {
    if (object == nullptr || object->pendingDestroy_) {
        return;
    }
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->pendingDestroy_ = true;
        for (GameObject* c : o->transform_.Children()) {
            stack.push_back(c);
        }
    }
    destroyQueue_.push_back(object->Id());
}

void Engine::Destroy(Component* component) {
    if (component == nullptr || component->pendingDestroy_ || component->destroyed_) {
        return;
    }
    component->pendingDestroy_ = true;
    destroyQueue_.push_back(component->Id());
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    if (object.Parent() != nullptr) {
        LogError("DontDestroyOnLoad only works for root objects: " + object.Name());
        return;
    }
    Scene* from = object.scene_;
    if (from == &scenes_->Persistent()) {
        return;
    }
    if (from != nullptr) {
        EraseObject(from->roots_, &object);
    }
    object.transform_.Restamp();
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->scene_ = &scenes_->Persistent();
        for (GameObject* c : o->transform_.Children()) {
            stack.push_back(c);
        }
    }
    scenes_->Persistent().roots_.push_back(&object);
}

void Engine::FlushDestroyed() {
    // Destruction callbacks may destroy more; keep going until the queue stays empty.
    while (!destroyQueue_.empty()) {
        std::vector<ObjectId> queue;
        queue.swap(destroyQueue_);
        for (ObjectId id : queue) {
            Object* object = registry_.Resolve(id);
            if (object == nullptr) {
                continue;
            }
            if (auto* go = dynamic_cast<GameObject*>(object)) {
                DestroyNow(*go);
            } else if (auto* c = dynamic_cast<Component*>(object)) {
                routines_.StopAll(*c);
                if (c->liveEnabled_) {
                    c->SetLive(false);
                    c->OnDisable();
                }
                if (c->created_) {
                    c->OnDestroy();
                }
                c->kept_.clear();
                c->destroyed_ = true;
                Unlist(*c);
                registry_.Unregister(*c);
                GameObject& owner = c->GetGameObject();
                std::erase_if(owner.components_,
                              [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
            }
        }
    }
    CompactBehaviours();
}

void Engine::DestroyNow(GameObject& object) {
    // A scene's unload calls this once per root, thousands of times: the lists are the
    // engine's, kept between calls. A destruction callback that unloads a scene finds them
    // taken and makes its own.
    std::vector<GameObject*> subtree = std::move(destroySubtree_);
    std::vector<GameObject*> stack = std::move(destroyStack_);
    std::vector<Component*> components = std::move(destroyComponents_);
    subtree.clear();
    stack.assign(1, &object);
    components.clear();
    // A large subtree outgrows the caches: fetch what is reached a few steps ahead.
    constexpr std::size_t kAhead = 8;
    while (!stack.empty()) {
        if (stack.size() > 2 * kAhead) {
            stack[stack.size() - 2 * kAhead]->Prefetch();
        }
        GameObject* o = stack.back();
        stack.pop_back();
        o->pendingDestroy_ = true;
        o->destroying_ = true;
        subtree.push_back(o);
        const auto& children = o->transform_.Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            stack.push_back(*it);
        }
        for (auto& c : o->components_) {
            components.push_back(c.get());
        }
    }
    auto ahead = [&components](std::size_t i) {
        if (i + kAhead < components.size()) {
            __builtin_prefetch(components[i + kAhead]);
        }
    };
    // Disable everything first, then destroy, so no OnDestroy sees a live sibling callback.
    for (std::size_t i = 0; i < components.size(); ++i) {
        ahead(i);
        Component* c = components[i];
        routines_.StopAll(*c);
        if (c->liveEnabled_) {
            c->SetLive(false);
            c->OnDisable();
        }
    }
    for (std::size_t i = 0; i < components.size(); ++i) {
        ahead(i);
        Component* c = components[i];
        if (c->created_ && !c->destroyed_) {
            c->OnDestroy();
        }
        c->kept_.clear();
        c->destroyed_ = true;
        Unlist(*c);
    }
    if (object.Parent() != nullptr) {
        EraseObject(object.Parent()->transform_.children_, &object);
        object.transform_.parent_ = nullptr;
    } else if (object.scene_ != nullptr) {
        EraseObject(object.scene_->roots_, &object);
    }
    // Free children before parents; storage is swap-removed.
    for (std::size_t i = subtree.size(); i-- > 0;) {
        if (i >= 2 * kAhead) {
            subtree[i - 2 * kAhead]->Prefetch();
        }
        if (i >= kAhead) {
            for (const auto& c : subtree[i - kAhead]->components_) {
                __builtin_prefetch(c.get());
            }
        }
        GameObject* o = subtree[i];
        const std::size_t index = o->storageIndex_;
        std::unique_ptr<GameObject> owned = std::move(objects_[index]);
        if (index + 1 != objects_.size()) {
            objects_[index] = std::move(objects_.back());
            objects_[index]->storageIndex_ = index;
        }
        objects_.pop_back();
        owned->transform_.children_.clear();
        bool later = true;
        for (const auto& c : owned->components_) {
            registry_.Unregister(*c);
            later = later && c->freedLater_;
        }
        registry_.Unregister(*owned);
        if (later) {
            buried_.push_back(std::move(owned));
        } else {
            owned.reset();
        }
    }
    destroySubtree_ = std::move(subtree);
    destroyStack_ = std::move(stack);
    destroyComponents_ = std::move(components);
}

void Engine::FreeBuried(std::size_t count) {
    for (; count > 0 && !buried_.empty(); --count) {
        buried_.pop_back();
    }
}

void Engine::CompactBehaviours() {
    // Only once the holes are many, so that a frame that destroys one thing costs no walk
    // over everything.
    if (iterating_ > 0 || behaviourHoles_ * 2 <= behaviours_.size()) {
        return;
    }
    std::erase(behaviours_, nullptr);
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        behaviours_[i]->behaviourIndex_ = i;
    }
    behaviourHoles_ = 0;
}

template <typename F>
void Engine::ForEachBehaviour(F&& f) {
    ++iterating_;
    // Components added during the walk wait for the next walk.
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = behaviours_[i];
        if (c != nullptr && !c->destroyed_) {
            f(*c);
        }
    }
    --iterating_;
}

void Engine::Step(float unscaledDelta) {
    // Counted at the start so that work between frames belongs to the frame just run.
    ++time_.frameCount_;
    time_.unscaledDeltaTime_ = unscaledDelta;
    time_.unscaledTime_ += unscaledDelta;
    time_.deltaTime_ = std::min(unscaledDelta, Time::kMaxDeltaTime) * time_.timeScale_;
    time_.time_ += time_.deltaTime_;
    input_->BeginFrame();
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->BeginFrame();
    }
    // Start comes before a component's first physics step as well as its first update.
    starts_.Walk(nextOrder_, [this](Component& c) {
        c.started_ = true;
        LiveChanged(c);
        c.OnStart();
    });

    time_.fixedAccumulator_ += time_.deltaTime_;
    int steps = 0;
    // A little slack keeps float drift from skipping a step that is due.
    while (time_.fixedAccumulator_ >= Time::kFixedDeltaTime - 1e-6f) {
        if (steps == Time::kMaxFixedStepsPerFrame) {
            time_.fixedAccumulator_ = 0.0f;  // too far behind: drop the backlog
            break;
        }
        time_.fixedAccumulator_ -= Time::kFixedDeltaTime;
        ++steps;
        time_.inFixedStep_ = true;
        fixedUpdates_.Walk(nextOrder_, [](Component& c) { c.OnFixedUpdate(); });
        for (std::size_t i = 0; i < systems_.size(); ++i) {
            systems_[i]->FixedStep();
        }
        time_.inFixedStep_ = false;
    }

    updates_.Walk(nextOrder_, [](Component& c) { c.OnUpdate(); });
    routines_.RunPass(RoutineScheduler::Pass::Update, time_.frameCount_);
    async_.RunPass(time_.unscaledTime_);
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->Update();
    }
    lateUpdates_.Walk(nextOrder_, [](Component& c) { c.OnLateUpdate(); });
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->LateUpdate();
    }
    if (observer_ != nullptr) {
        observer_->AfterLateUpdate(time_.time_, nextOrder_);
    }
    CompactBehaviours();
    scenes_->Advance();
    routines_.RunPass(RoutineScheduler::Pass::EndOfFrame, time_.frameCount_);
    FlushDestroyed();
    FreeBuried(kBuriedFreedPerFrame);
#ifndef NDEBUG
    CheckAfterStep();
#endif
}

namespace {
bool g_validateEveryStep = false;
}  // namespace

void Engine::ValidateEveryStep(bool on) {
    g_validateEveryStep = on;
}

void Engine::CheckAfterStep() const {
    if (!g_validateEveryStep) {
        return;
    }
    const std::vector<std::string> problems = Validate();
    for (const std::string& problem : problems) {
        std::fprintf(stderr, "engine structure broken after frame %llu: %s\n",
                     static_cast<unsigned long long>(time_.frameCount_), problem.c_str());
    }
    assert(problems.empty() && "the engine's structures are unsound");
}

std::vector<std::string> Engine::Validate() const {
    std::vector<std::string> problems;
    registry_.Validate(problems);
    // Each listed child names its parent, and as many objects name a parent as are listed:
    // a walk of the whole tree once, where a search of each parent's children would cost a
    // wide arena's square.
    std::size_t withParent = 0;
    std::size_t listedChildren = 0;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        const GameObject* object = objects_[i].get();
        if (object == nullptr || object->storageIndex_ != i) {
            problems.push_back("object storage: entry " + std::to_string(i) +
                               " does not know its index");
            continue;
        }
        if (object->Parent() != nullptr) {
            ++withParent;
        }
        listedChildren += object->GetTransform().Children().size();
        for (const GameObject* child : object->GetTransform().Children()) {
            if (child == nullptr || child->Parent() != object) {
                problems.push_back("hierarchy: a child of " + object->Name() +
                                   " names another parent");
            }
        }
    }
    if (withParent != listedChildren) {
        problems.push_back("hierarchy: " + std::to_string(withParent) +
                           " objects name a parent but " + std::to_string(listedChildren) +
                           " are listed as children");
    }
    std::size_t holes = 0;
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        if (behaviours_[i] == nullptr) {
            ++holes;
        } else if (behaviours_[i]->behaviourIndex_ != i) {
            problems.push_back("component list: entry " + std::to_string(i) +
                               " does not know its index");
        }
    }
    if (holes != behaviourHoles_) {
        problems.push_back("component list: " + std::to_string(holes) + " holes but " +
                           std::to_string(behaviourHoles_) + " counted");
    }
    starts_.Validate("starts", problems);
    fixedUpdates_.Validate("physics steps", problems);
    updates_.Validate("updates", problems);
    lateUpdates_.Validate("late updates", problems);
    if (observer_ != nullptr) {
        observer_->Validate(behaviours_, problems);
    }
    return problems;
}

SettingsStore& Engine::Settings() {
    // Opening a database costs a web page's start a noticeable pause, and the app that gives
    // the engine its file never needs the in-memory one.
    if (settings_ == nullptr) {
        settings_ = SettingsStore::OpenInMemory();
    }
    return *settings_;
}

void Engine::SetSettings(std::unique_ptr<SettingsStore> store) {
    if (store != nullptr) {
        settings_ = std::move(store);
    }
}

void Engine::SetAnalytics(std::unique_ptr<AnalyticsService> analytics) {
    if (analytics != nullptr) {
        analytics_ = std::move(analytics);
    }
}

void Engine::AddSystem(EngineSystem& system) {
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) {
        systems_.push_back(&system);
    }
}

void Engine::RemoveSystem(EngineSystem& system) {
    std::erase(systems_, &system);
}

bool Engine::IsInLoadedScene(const Component& component) const {
    if (component.destroyed_ || component.owner_ == nullptr ||
        registry_.Resolve(component.Id()) != &component) {
        return false;
    }
    return scenes_->IsSearched(component.owner_->GetScene());
}

GameObject* Engine::FindObject(std::string_view name) {
    for (Scene* scene : scenes_->AllForSearch()) {
        std::vector<GameObject*> stack(scene->Roots().rbegin(), scene->Roots().rend());
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            if (o->Name() == name) {
                return o;
            }
            const auto& children = o->GetTransform().Children();
            for (auto it = children.rbegin(); it != children.rend(); ++it) {
                stack.push_back(*it);
            }
        }
    }
    return nullptr;
}

void Engine::NotifyQuit() {
    ForEachBehaviour([](Component& c) {
        if (c.created_) {
            c.OnApplicationQuit();
        }
    });
}

void Engine::NotifyFocus(bool focused) {
    focused_ = focused;
    // The player may be leaving: a moment to save what could not be saved before.
    Settings().RetrySaving();
    ForEachBehaviour([focused](Component& c) {
        if (c.created_) {
            c.OnApplicationFocus(focused);
        }
    });
}

}  // namespace cf

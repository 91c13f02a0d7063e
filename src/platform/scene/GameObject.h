#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace cf {

class Scene;

/// A scene object: a name, an active flag, a layer, a transform and components. Create one
/// with `Engine::CreateObject` or by instantiating a template; destroy it with `Destroy`.
class GameObject : public Object {
public:
    GameObject(std::string name, Scene* scene);
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    /// Sets the layer of this object and of everything below it.
    void SetLayerRecursively(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    /// Active itself and under active parents.
    bool ActiveInHierarchy() const;
    /// Runs the enable or disable callbacks of every component that changes with it.
    void SetActive(bool active);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Scene* GetScene() const { return scene_; }
    GameObject* Parent() const { return transform_.Parent(); }
    /// True from the `Destroy` call until the object is gone at the end of the frame.
    bool IsPendingDestroy() const { return pendingDestroy_; }

    /// Adds a component; its creation callbacks run now when the object is active (or when
    /// the template or scene being built finishes).
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        SkipUnusedCallbacks<T>(ref);
        if constexpr (requires { requires T::kFreedLater; }) {
            ref.freedLater_ = true;
        }
        Attach(std::move(component));
        return ref;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->destroyed_) {
                continue;
            }
            if (auto* t = As<T>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }

    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (auto* t = As<T>(c.get()); t != nullptr && !c->destroyed_) {
                out.push_back(t);
            }
        }
    }

    /// This object first, then its children depth first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return nullptr;
        }
        if (T* t = GetComponent<T>()) {
            return t;
        }
        for (GameObject* child : transform_.Children()) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }

    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return;
        }
        GetComponents(out);
        for (GameObject* child : transform_.Children()) {
            child->GetComponentsInChildren(out, includeInactive);
        }
    }

    /// This object first, then up the chain of parents.
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o != nullptr; o = o->Parent()) {
            if (T* t = o->GetComponent<T>()) {
                return t;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    /// A child by name, or by a path of names separated by '/'.
    GameObject* FindChild(std::string_view path) const;

private:
    friend class Engine;
    friend class Component;
    friend class Transform;

    /// `component` as a `T`, or nullptr. A final `T` is told by its exact type, which costs far
    /// less than a cast that walks the class tree: large arenas look up every cube this way.
    template <typename T>
    static T* As(Component* component) {
        if constexpr (std::is_final_v<T>) {
            return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
        } else {
            return dynamic_cast<T*>(component);
        }
    }

    /// A `T` that keeps a frame callback's default never takes it, so the frame loop need
    /// not list it and call the default once to learn that (a cold visit of every cube of a
    /// large arena); one with no start and no frame callbacks need not wait for its start.
    /// An override, even one the check cannot see, keeps the callback.
    template <typename T>
    static void SkipUnusedCallbacks(Component& c) {
        using Default = void (Component::*)();
        if constexpr (requires { requires std::is_same_v<decltype(&T::OnStart), Default>; }) {
            c.wantsStart_ = false;
        }
        if constexpr (requires { requires std::is_same_v<decltype(&T::OnUpdate), Default>; }) {
            c.wantsUpdate_ = false;
        }
        if constexpr (requires { requires std::is_same_v<decltype(&T::OnLateUpdate), Default>; }) {
            c.wantsLateUpdate_ = false;
        }
        if constexpr (requires { requires std::is_same_v<decltype(&T::OnFixedUpdate), Default>; }) {
            c.wantsFixedUpdate_ = false;
        }
    }
    void Attach(std::unique_ptr<Component> component);
    /// Asks the cache for what a walk reads of this object: its flags, children and
    /// components.
    void Prefetch() const {
        __builtin_prefetch(this);
        __builtin_prefetch(&transform_.children_);
        __builtin_prefetch(&components_);
    }
    /// Brings components up to date with the object's activity: create and enable, or disable.
    void RefreshComponents(bool activeNow);
    void PropagateActivity(bool wasActive);

    // What walks over many objects read (the flags, the components, the parent and the
    // children) comes first, so that it shares the object's first two cache lines.
    int layer_ = 0;
    bool activeSelf_ = true;
    bool pendingDestroy_ = false;
    /// Set while its components hear OnDisable and OnDestroy, just before it is freed.
    bool destroying_ = false;
    bool inBuild_ = false;
    std::size_t storageIndex_ = 0;
    std::string name_;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;
    Transform transform_{*this};
};

}  // namespace cf

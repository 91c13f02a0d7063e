#include "platform/scene/GameObject.h"

#include "platform/engine/Engine.h"

namespace cf {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {
    Engine::Current().Registry().Register(*this);
}

GameObject::~GameObject() {
    // The components are members and outlive this body, so each is still valid when it is
    // unregistered.
    for (auto& component : components_) {
        Engine::Current().Registry().Unregister(*component);
    }
    Engine::Current().Registry().Unregister(*this);
}

void GameObject::SetLayerRecursively(int layer) {
    layer_ = layer;
    for (GameObject* child : transform_.Children()) {
        child->SetLayerRecursively(layer);
    }
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o != nullptr; o = o->Parent()) {
        if (!o->activeSelf_) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    // Must be read before the flag changes, since the walk runs only if the effective activity
    // differs. Under an inactive parent it is false both times and no callback runs.
    const bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;
    PropagateActivity(wasActive);
}

void GameObject::PropagateActivity(bool wasActive) {
    const bool nowActive = ActiveInHierarchy();
    if (nowActive == wasActive) {
        return;
    }
    // Only objects whose own flag is on change with their parent. Pooled objects flip often, so
    // the walk borrows the engine's stack; a walk started by a callback works above this one.
    std::vector<GameObject*>& stack = Engine::Current().walkStack_;
    // Entries below base belong to an outer walk. Stopping at this size leaves them untouched for
    // that walk to resume.
    const std::size_t base = stack.size();
    stack.push_back(this);
    while (stack.size() > base) {
        GameObject* o = stack.back();
        stack.pop_back();
        // A child switched off by its own flag was inactive before and stays so, along with
        // everything below it. The starting object is exempt because its flag has just been
        // cleared when deactivating.
        if (o != this && !o->activeSelf_) {
            continue;
        }
        o->RefreshComponents(nowActive);
        const auto& children = o->transform_.Children();
        // Pushing in reverse makes the first child pop first: for children A and B, all of A's
        // subtree is refreshed before B.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            stack.push_back(*it);
        }
    }
}

void GameObject::RefreshComponents(bool activeNow) {
    if (inBuild_ || pendingDestroy_) {
        return;
    }
    Engine& engine = Engine::Current();
    // Index loop: a callback may add components to this object.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyed_) {
            continue;
        }
        if (activeNow) {
            if (!ActiveInHierarchy()) {
                return;  // a callback deactivated the object again
            }
            if (!c.created_) {
                c.created_ = true;
                c.OnCreate();
            }
            // OnCreate may have disabled or destroyed the component, deactivated the object, or
            // caused a nested refresh that already enabled it, so every condition is tested
            // afresh.
            if (c.enabled_ && !c.liveEnabled_ && !c.destroyed_ && ActiveInHierarchy()) {
                c.SetLive(true);
                c.OnEnable();
            }
        } else {
            engine.Routines().StopAll(c);
            if (c.liveEnabled_) {
                c.SetLive(false);
                c.OnDisable();
            }
        }
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    Engine& engine = Engine::Current();
    engine.Registry().Register(c);
    // Stored before any callback so that OnCreate can find it through GetComponent. The reference
    // c stays valid if the vector grows, because only the owning pointers move.
    components_.push_back(std::move(component));
    engine.RegisterComponent(c);
    if (!inBuild_ && !pendingDestroy_ && ActiveInHierarchy()) {
        c.created_ = true;
        c.OnCreate();
        if (c.enabled_ && !c.liveEnabled_ && !c.destroyed_ && ActiveInHierarchy()) {
            c.SetLive(true);
            c.OnEnable();
        }
    }
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const std::size_t slash = path.find('/');
    // For "Arm/Hand" the head is "Arm" and the rest "Hand"; without a slash the head is the whole
    // path. If several children are called "Arm", the search goes on to the next when one has no
    // "Hand".
    const std::string_view head = path.substr(0, slash);
    for (GameObject* child : transform_.Children()) {
        if (child->name_ == head) {
            if (slash == std::string_view::npos) {
                return child;
            }
            if (GameObject* found = child->FindChild(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace cf

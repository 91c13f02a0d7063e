#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineOwner.h"
#include "platform/core/Subscription.h"

namespace cf {

class GameObject;
class Transform;
struct Collision;
class Collider;

/// Behaviour attached to a scene object. The engine calls, in this order over a component's
/// life: `OnCreate` (when its object is first active in the hierarchy), `OnEnable`, `OnStart`
/// (before its first frame), then each frame `OnFixedUpdate` (per physics step, with contact
/// and trigger reports after the step), `OnUpdate` and `OnLateUpdate`; `OnDisable` whenever it
/// stops being active and enabled, and `OnDestroy` once, at the end of the frame in which it
/// or its object was destroyed.
class Component : public Object, public RoutineOwner {
public:
    GameObject& GetGameObject() const { return *owner_; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    /// Enabling runs `OnEnable` (and `OnCreate` first if it never ran) when the object is active.
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    /// Starts a timed routine owned by this component; it runs until its first wait now.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    /// Holds `subscription` until this component is destroyed: its handler is removed right
    /// after `OnDestroy`, so a handler may use the component without checking it still lives.
    void Keep(Subscription subscription) { kept_.push_back(std::move(subscription)); }

    /// A named operation called by an animation event; false when this component has none.
    virtual bool OnAnimationEvent(std::string_view /*name*/) { return false; }

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    // The defaults mark the callback unused so the frame loop stops calling it.
    virtual void OnUpdate() { wantsUpdate_ = false; }
    virtual void OnLateUpdate() { wantsLateUpdate_ = false; }
    virtual void OnFixedUpdate() { wantsFixedUpdate_ = false; }
    virtual void OnContact(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

private:
    friend class GameObject;
    friend class Engine;
    friend class PhysicsWorld;
    friend class CallbackList;

    /// Sets whether `OnEnable` ran without a matching `OnDisable`, and tells the frame loop.
    void SetLive(bool live);

    GameObject* owner_ = nullptr;
    std::vector<Subscription> kept_;
    std::size_t behaviourIndex_ = 0;
    /// Creation order, which the frame loop's callbacks follow.
    std::uint64_t order_ = 0;
    /// The frame loop's lists this component has an entry in, one bit each.
    std::uint8_t listed_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool liveEnabled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyed_ = false;
    bool pendingDestroy_ = false;
    /// False for a type that keeps the default `OnStart`.
    bool wantsStart_ = true;
    bool wantsUpdate_ = true;
    bool wantsLateUpdate_ = true;
    bool wantsFixedUpdate_ = true;
    /// Set for a type whose destructor only frees memory (`kFreedLater`), so a destroyed
    /// object made of such components may be freed in a later frame.
    bool freedLater_ = false;
};

}  // namespace cf

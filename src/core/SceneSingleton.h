#pragma once

#include "core/LiveInstances.h"
#include "platform/core/Ref.h"
#include "platform/engine/Engine.h"

namespace cf {

/// Logs the second instance of a singleton and destroys its object.
void RefuseSecondSingleton(Component& second, Component& registered);

/// One registered manager per loaded level. `T` derives from `Component` and from
/// `SceneSingleton<T>`, and calls `RegisterSingleton()` from its `OnCreate`.
template <typename T>
class SceneSingleton : public LiveInstances<T> {
public:
    /// The registered instance, else the first made of those in the loaded scenes (inactive
    /// ones too), remembered. Only the instances of `T` are looked at, never every object, so
    /// asking in a scene that has none costs next to nothing.
    static T* Instance() {
        if (T* registered = Registered()) {
            return registered;
        }
        const Engine& engine = Engine::Current();
        T* found = LiveInstances<T>::FirstMade(
            [&engine](const T& candidate) { return engine.IsInLoadedScene(candidate); });
        Remember(found);
        return found;
    }

    /// The registered instance, without looking further.
    static T* Registered() { return instance_.Get(); }

protected:
    /// False when another instance was registered first: this one's object is then destroyed.
    bool RegisterSingleton() {
        T& self = static_cast<T&>(*this);
        T* registered = Registered();
        if (registered == &self) {
            return true;
        }
        if (registered != nullptr) {
            RefuseSecondSingleton(self, *registered);
            return false;
        }
        Remember(&self);
        return true;
    }

private:
    // Ids never resolve in another engine's registry, so a test's next engine starts with none.
    static void Remember(T* instance) { instance_ = Ref<T>(instance); }
    static inline Ref<T> instance_;
};

}  // namespace cf

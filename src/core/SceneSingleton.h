#pragma once

#include "platform/core/Ref.h"
#include "platform/engine/Engine.h"

namespace cf {

/// Logs the second instance of a singleton and destroys its object.
void RefuseSecondSingleton(Component& second, Component& registered);

/// One registered manager per loaded level. `T` derives from `Component` and from
/// `SceneSingleton<T>`, and calls `RegisterSingleton()` from its `OnCreate`.
template <typename T>
class SceneSingleton {
public:
    /// The registered instance, else the first one in the loaded scenes (inactive ones too).
    static T* Instance() {
        if (T* registered = Registered()) {
            return registered;
        }
        T* found = dynamic_cast<T*>(Engine::Current().FindFirstComponent(
            [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; }, true));
        Remember(found);
        return found;
    }

    /// The registered instance, without the search: for an instance that registers as soon as
    /// it is made, so that asking where there is none costs no walk over every object.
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

#pragma once

#include <cassert>
#include <vector>

#include "platform/core/Object.h"

namespace cf {

/// Looks an id up in the running engine's registry; nullptr once the object is gone.
Object* ResolveObject(ObjectId id);

/// A handle to a scene object or component that knows when it has been destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(T* object)
        : id_(object != nullptr ? object->Id() : ObjectId{}) {}  // NOLINT: implicit by design

    /// The object while it lives, else nullptr.
    T* Get() const {
        Object* object = ResolveObject(id_);
        return object != nullptr ? static_cast<T*>(object) : nullptr;
    }
    bool IsValid() const { return Get() != nullptr; }
    explicit operator bool() const { return IsValid(); }
    // Reaching through a dead handle is a caller's fault: check `IsValid()` or use `Get()`.
    T* operator->() const {
        T* object = Get();
        assert(object != nullptr && "dereferenced a Ref to a destroyed object");
        return object;
    }
    T& operator*() const { return *operator->(); }
    ObjectId Id() const { return id_; }
    void Reset() { id_ = {}; }
    bool operator==(const Ref& other) const { return id_ == other.id_; }

private:
    ObjectId id_;
};

/// The objects of `refs` that still live, in order.
template <typename T>
std::vector<T*> LiveObjects(const std::vector<Ref<T>>& refs) {
    std::vector<T*> out;
    for (const Ref<T>& ref : refs) {
        if (T* live = ref.Get()) {
            out.push_back(live);
        }
    }
    return out;
}

}  // namespace cf

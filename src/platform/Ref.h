#pragma once

#include "platform/Object.h"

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
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    ObjectId Id() const { return id_; }
    void Reset() { id_ = {}; }
    bool operator==(const Ref& other) const { return id_ == other.id_; }

private:
    ObjectId id_;
};

}  // namespace cf

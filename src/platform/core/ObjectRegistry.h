#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace cf {

/// Slot table behind every `Ref`: a slot's generation moves on when its object dies, so old
/// ids stop resolving without anyone having to be told.
class ObjectRegistry {
public:
    ObjectRegistry();

    /// Gives the object a fresh id.
    void Register(Object& object);
    /// Forgets the object; its id no longer resolves.
    void Unregister(Object& object);
    /// The live object with this id, or nullptr.
    Object* Resolve(ObjectId id) const;
    /// Adds a line to `problems` for every slot whose object does not carry its id and every
    /// free slot that is not empty.
    void Validate(std::vector<std::string>& problems) const;

    /// The registry `ResolveObject` looks in: the running engine's, set by the engine.
    static void SetCurrent(ObjectRegistry* registry);

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 0;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

}  // namespace cf

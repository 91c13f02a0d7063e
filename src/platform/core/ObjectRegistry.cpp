#include "platform/core/ObjectRegistry.h"

#include <cassert>

#include "platform/core/Ref.h"

namespace cf {
namespace {
// Generations come from one process-wide counter so that an id never resolves in a registry
// other than its own, even after a test builds a fresh engine.
std::uint32_t g_nextGeneration = 1;
ObjectRegistry* g_current = nullptr;
}  // namespace

Object* ResolveObject(ObjectId id) {
    return g_current != nullptr ? g_current->Resolve(id) : nullptr;
}

void ObjectRegistry::SetCurrent(ObjectRegistry* registry) {
    g_current = registry;
}

// Slot zero stays empty so that a zeroed id never resolves.
ObjectRegistry::ObjectRegistry() : slots_(1) {}

void ObjectRegistry::Register(Object& object) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
        assert(slots_[index].object == nullptr && "a free slot holds no object");
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[index].object = &object;
    slots_[index].generation = g_nextGeneration++;
    object.id_ = {index, slots_[index].generation};
}

void ObjectRegistry::Unregister(Object& object) {
    const ObjectId id = object.id_;
    if (id.index == 0 || id.index >= slots_.size() || slots_[id.index].object != &object) {
        return;
    }
    Slot& slot = slots_[id.index];
    slot.object = nullptr;
    slot.generation = 0;
    free_.push_back(id.index);
}

Object* ObjectRegistry::Resolve(ObjectId id) const {
    if (id.index == 0 || id.index >= slots_.size()) {
        return nullptr;
    }
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

void ObjectRegistry::Validate(std::vector<std::string>& problems) const {
    if (slots_[0].object != nullptr) {
        problems.push_back("object registry: slot 0 holds an object");
    }
    std::size_t empty = 0;
    for (std::size_t i = 1; i < slots_.size(); ++i) {
        const Slot& slot = slots_[i];
        if (slot.object == nullptr) {
            ++empty;
        } else if (slot.object->id_.index != i || slot.object->id_.generation != slot.generation) {
            problems.push_back("object registry: slot " + std::to_string(i) +
                               " holds an object whose id names another slot");
        }
    }
    for (std::uint32_t index : free_) {
        if (index == 0 || index >= slots_.size() || slots_[index].object != nullptr) {
            problems.push_back("object registry: free slot " + std::to_string(index) +
                               " is taken or out of range");
        }
    }
    if (free_.size() != empty) {
        problems.push_back("object registry: " + std::to_string(empty) + " empty slots but " +
                           std::to_string(free_.size()) + " on the free list");
    }
}

}  // namespace cf

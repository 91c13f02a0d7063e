#pragma once

#include <cstdint>

namespace cf {

/// Identity of an engine object: a slot index and the generation of that slot. Index zero is
/// never used so that a zeroed id means "none".
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    explicit operator bool() const { return index != 0; }
    bool operator==(const ObjectId&) const = default;
};

/// Base of everything the engine can destroy while others refer to it: scene objects and
/// components. Others hold a `Ref` to it, never a raw pointer across frames.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    ObjectId Id() const { return id_; }

private:
    friend class ObjectRegistry;
    ObjectId id_;
};

}  // namespace cf

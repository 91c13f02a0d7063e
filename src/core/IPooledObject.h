#pragma once

namespace cf {

/// A component of a pooled object that wants to hear when its object is handed out. Any
/// component on the object or below it may implement it.
class IPooledObject {
public:
    virtual ~IPooledObject() = default;
    /// Called after the object was activated and placed, before it is returned to the caller.
    virtual void OnObjectSpawn() = 0;
};

}  // namespace cf

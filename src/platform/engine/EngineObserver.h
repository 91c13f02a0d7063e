#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cf {

class Component;
class GameObject;

/// Follows the engine's components and objects for lists kept beside them (the render
/// registry), so that the engine needs nothing of what keeps them. An engine has at most one.
class EngineObserver {
public:
    virtual ~EngineObserver() = default;
    /// The component's live state changed.
    virtual void LiveChanged(Component& component) = 0;
    /// The component is about to be freed.
    virtual void Forget(Component& component) = 0;
    /// The object's transform (or one above it) changed.
    virtual void Moved(GameObject& object) = 0;
    /// After the frame's late updates, at scaled time `now`; the components made so far have
    /// creation orders below `orderLimit`.
    virtual void AfterLateUpdate(float now, std::uint64_t orderLimit) = 0;
    /// Adds a line to `problems` for each thing of its own that is unsound; `components` are
    /// the engine's (with holes, nullptr).
    virtual void Validate(const std::vector<Component*>& components,
                          std::vector<std::string>& problems) const = 0;
};

}  // namespace cf

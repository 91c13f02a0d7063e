#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace cf {

class Toggle;

/// Toggles of which at most one is on. Toggles join with `Toggle::SetGroup`.
class ToggleGroup : public Component {
public:
    /// Whether a press may switch the group's one "on" toggle off, leaving none on.
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    /// The live members, in the order they joined.
    std::vector<Toggle*> Toggles() const;

private:
    friend class Toggle;
    void Add(Toggle& toggle);
    void Remove(Toggle& toggle);
    void SwitchOthersOff(const Toggle& on, bool notify);

    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace cf

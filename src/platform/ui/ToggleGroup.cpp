/*
 * Keeps a group's member list and switches the other members off when one goes on. Members are
 * held by ref, so toggles that have gone are skipped when reading and dropped at the next removal.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace cf {

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [](const Ref<Toggle>& t) { return t && t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    return LiveObjects(toggles_);
}

void ToggleGroup::Add(Toggle& toggle) {
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::Remove(Toggle& toggle) {
    const Ref<Toggle> ref(&toggle);
    std::erase_if(toggles_, [&ref](const Ref<Toggle>& t) { return t == ref || !t; });
}

void ToggleGroup::SwitchOthersOff(const Toggle& on, bool notify) {
    // Listeners may change membership; work on a snapshot.
    for (Toggle* t : Toggles()) {
        if (t == &on) {
            continue;
        }
        // Switching off does not itself lead back here, as a toggle calls its group only when it
        // goes on.
        if (notify) {
            t->SetIsOn(false);
        } else {
            t->SetIsOnWithoutNotify(false);
        }
    }
}

}  // namespace cf

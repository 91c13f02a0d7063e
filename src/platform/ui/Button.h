#pragma once

#include "platform/core/Event.h"
#include "platform/ui/UiSelectable.h"

namespace cf {

/// A widget that runs its click listeners, in the order they were added, when pressed.
class Button : public UiSelectable {
public:
    Event<> onClick;

    /// Runs the click listeners now, whatever the widget's state; a tap goes through `Press`.
    void Click() { onClick.Raise(); }

protected:
    void OnPress() override { Click(); }
};

}  // namespace cf

#pragma once

#include "platform/scene/Component.h"

namespace cf {

/// A widget that takes presses: a button or a toggle.
class UiSelectable : public Component {
public:
    /// A non-interactable widget still catches the pointer but ignores presses.
    bool interactable = true;

    /// Interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
    /// What a tap on the widget does; nothing unless it is interactable.
    void Press();

protected:
    virtual void OnPress() = 0;
    /// Overrides call these: the UI finds widgets by name through them, not through the scene.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace cf

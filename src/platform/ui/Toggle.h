#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiSelectable.h"

namespace cf {

class GameObject;
class ToggleGroup;

/// An on/off widget. A press flips it; every change of state runs the value-changed listeners
/// with the new state, in the order they were added. Setting the state it already has does
/// nothing, so a listener that writes the state back does not recurse.
class Toggle : public UiSelectable {
public:
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    /// Changes the state and runs the listeners. In a group, switching on first switches the
    /// group's other toggles off, with their own listeners.
    void SetIsOn(bool on) { Set(on, true); }
    /// Changes the state (and the group's) without running any listener.
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    /// Objects shown only while on, and only while off; either may be none.
    void SetGraphics(GameObject* onGraphic, GameObject* offGraphic);

    ToggleGroup* Group() const;
    /// Joins a group (nullptr: none), leaving the previous one.
    void SetGroup(ToggleGroup* group);

protected:
    /// Flips the state, except that a group without switch-off keeps its one toggle on.
    void OnPress() override;
    void OnEnable() override {
        UiSelectable::OnEnable();
        ApplyGraphics();
    }
    void OnDestroy() override { SetGroup(nullptr); }

private:
    void Set(bool on, bool notify);
    void ApplyGraphics() const;

    bool isOn_ = false;
    Ref<GameObject> onGraphic_;
    Ref<GameObject> offGraphic_;
    Ref<ToggleGroup> group_;
};

}  // namespace cf

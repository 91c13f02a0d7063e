#include "platform/ui/Toggle.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/ToggleGroup.h"

namespace cf {

void Toggle::SetGraphics(GameObject* onGraphic, GameObject* offGraphic) {
    onGraphic_ = onGraphic;
    offGraphic_ = offGraphic;
    ApplyGraphics();
}

ToggleGroup* Toggle::Group() const {
    return group_.Get();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) {
        old->Remove(*this);
    }
    // Setting the same group again moves the toggle to the end of the member list, because it was
    // removed just above.
    group_ = group;
    if (group != nullptr) {
        group->Add(*this);
    }
}

void Toggle::OnPress() {
    const ToggleGroup* group = group_.Get();
    if (isOn_ && group != nullptr && !group->allowSwitchOff) {
        return;
    }
    SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) {
        return;
    }
    isOn_ = on;
    ApplyGraphics();
    // The others go off before this toggle's own listeners are told that it is on.
    if (on) {
        if (ToggleGroup* group = group_.Get()) {
            group->SwitchOthersOff(*this, notify);
        }
    }
    if (notify) {
        onValueChanged.Raise(on);
    }
}

void Toggle::ApplyGraphics() const {
    if (GameObject* g = onGraphic_.Get()) {
        g->SetActive(isOn_);
    }
    if (GameObject* g = offGraphic_.Get()) {
        g->SetActive(!isOn_);
    }
}

}  // namespace cf

/*
 * Sets the highlight at start from the toggle's state; a missing toggle counts as off, a missing
 * animator is skipped.
 */
#include "screens/ColorSlice.h"

#include "platform/scene/Animator.h"
#include "platform/ui/Toggle.h"

namespace cf {

void ColorSlice::OnStart() {
    const Toggle* toggle = toggle_.Get();
    SetActive(toggle != nullptr && toggle->IsOn());
}

void ColorSlice::SetActive(bool status) {
    if (Animator* anim = anim_.Get()) {
        anim->SetBool("Selected", status);
    }
}

}  // namespace cf

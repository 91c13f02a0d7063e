/*
 * Tracks which multiplier the sweep animation is on by reading the number at the end of its zone
 * events, so the value is that of the last valid event. Stopping only sets the animator's speed to
 * zero and leaves the value as it is.
 */
#include "screens/SuccessGameMultiplierController.h"

#include <charconv>
#include <string>

#include "platform/core/Log.h"
#include "platform/scene/Animator.h"
#include "platform/scene/GameObject.h"

namespace cf {

void SuccessGameMultiplierController::StopThis() {
    if (Animator* anim = anim_.Get()) {
        anim->SetFloat("Speed", 0.0f);
    }
}

bool SuccessGameMultiplierController::OnAnimationEvent(std::string_view name) {
    if (!name.starts_with(kSetMultiplierEvent)) {
        return false;
    }
    const std::string_view digits = name.substr(kSetMultiplierEvent.size());
    int multiplier = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), multiplier);
    // The whole remainder must parse: "SetMultiplier:5" gives 5, while "SetMultiplier:5x" or an
    // empty remainder is logged and changes nothing. The event still counts as handled, since its
    // prefix matched.
    if (error != std::errc() || end != digits.data() + digits.size()) {
        LogError("multiplier sweep on '" + GetGameObject().Name() + "': animation event '" +
                 std::string(name) + "' does not end in a whole number; multiplier kept at " +
                 std::to_string(currentMultiplier_));
        return true;
    }
    SetMultiplier(multiplier);
    return true;
}

}  // namespace cf

/*
 * Forwards the pointer test to the UI system and random draws to the shared process state.
 */
#include "combat/MiscUtility.h"

#include "core/ProcessState.h"
#include "platform/ui/UiSystem.h"

namespace cf {

bool MiscUtility::IsPointerOverUIObject() {
    return Ui().IsPointerOverUi();
}

std::mt19937& MiscUtility::Rng() {
    return Process().random;
}

}  // namespace cf

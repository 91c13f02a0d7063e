#include "worldmap/SimpleAnimationCallbackHandler.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Animator.h"
#include "platform/scene/GameObject.h"

namespace cf {

bool SimpleAnimationCallbackHandler::OnAnimationEvent(std::string_view name) {
    if (name == "Destroy") {
        Destroy();
        return true;
    }
    if (name == "Deactivate") {
        Deactivate();
        return true;
    }
    // Only the first colon splits, so "SetTrigger:A:B" passes "A:B"; a colon at the end passes an
    // empty parameter.
    const std::size_t colon = name.find(':');
    if (colon == std::string_view::npos) {
        return false;
    }
    const std::string_view operation = name.substr(0, colon);
    const std::string parameter(name.substr(colon + 1));
    if (operation == "SetTrigger") {
        SetTrigger(parameter);
    } else if (operation == "SetBoolTrue") {
        SetBoolTrue(parameter);
    } else if (operation == "SetBoolFalse") {
        SetBoolFalse(parameter);
    } else {
        // False marks the name as not handled here. A known operation returns true even when the
        // animator is missing, since OwnAnimator has logged that.
        return false;
    }
    return true;
}

void SimpleAnimationCallbackHandler::Destroy() {
    Engine& engine = Engine::Current();
    for (const Ref<GameObject>& object : additionalCallbackObjects_) {
        // A listed object may already be gone, so each reference is resolved just before use.
        if (GameObject* live = object.Get()) {
            engine.Destroy(live);
        }
    }
    // The own object goes last, after the loop has finished reading this component's list.
    engine.Destroy(&GetGameObject());
}

void SimpleAnimationCallbackHandler::Deactivate() {
    for (const Ref<GameObject>& object : additionalCallbackObjects_) {
        if (GameObject* live = object.Get()) {
            live->SetActive(false);
        }
    }
    GetGameObject().SetActive(false);
}

Animator* SimpleAnimationCallbackHandler::OwnAnimator(std::string_view operation,
                                                      std::string_view parameter) const {
    // Looked up on each call, so an animator added or removed later is respected; callers must
    // handle nullptr.
    Animator* animator = GetGameObject().GetComponent<Animator>();
    if (animator == nullptr) {
        LogError("Animation callback on '" + GetGameObject().Name() +
                 "': " + std::string(operation) + " '" + std::string(parameter) +
                 "' needs an animator on the same object; there is none");
    }
    return animator;
}

void SimpleAnimationCallbackHandler::SetTrigger(const std::string& trigger) {
    if (Animator* animator = OwnAnimator("SetTrigger", trigger)) {
        animator->SetTrigger(trigger);
    }
}

void SimpleAnimationCallbackHandler::SetBoolTrue(const std::string& boolString) {
    if (Animator* animator = OwnAnimator("SetBoolTrue", boolString)) {
        animator->SetBool(boolString, true);
    }
}

void SimpleAnimationCallbackHandler::SetBoolFalse(const std::string& boolString) {
    if (Animator* animator = OwnAnimator("SetBoolFalse", boolString)) {
        animator->SetBool(boolString, false);
    }
}

}  // namespace cf

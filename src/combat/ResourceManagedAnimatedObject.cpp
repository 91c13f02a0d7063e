/*
 * Restarts an object's base animation on each spawn and deactivates the object when the animation
 * event arrives, which frees it for its pool.
 */
#include "combat/ResourceManagedAnimatedObject.h"

#include "platform/scene/Animator.h"
#include "platform/scene/GameObject.h"

namespace cf {

void ResourceManagedAnimatedObject::OnObjectSpawn() {
    GetGameObject().SetActive(true);
    if (Animator* animator = anim.Get()) {
        animator->Play(BaseAnimationStateName, 0, 0.0f);
    }
}

void ResourceManagedAnimatedObject::OnAnimationCompleted() {
    GetGameObject().SetActive(false);
}

bool ResourceManagedAnimatedObject::OnAnimationEvent(std::string_view name) {
    if (name == "OnAnimationCompleted") {
        OnAnimationCompleted();
        return true;
    }
    // Reports other event names as not handled.
    return false;
}

}  // namespace cf

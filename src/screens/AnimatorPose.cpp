/*
 * Each late update finds the first key for the source animator's current state and writes its
 * blended scale and offset to the object.
 */
#include "screens/AnimatorPose.h"

#include <cmath>
#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiRect.h"

namespace cf {

void AnimatorPose::SetSource(Animator* source) {
    source_ = source;
}

void AnimatorPose::OnCreate() {
    if (const UiRect* rect = GetGameObject().GetComponent<UiRect>()) {
        // Offsets are added to this resting position, so they never accumulate from frame to
        // frame.
        basePosition_ = rect->anchoredPosition;
    }
}

void AnimatorPose::OnLateUpdate() {
    const Animator* source = source_.Get();
    if (source == nullptr) {
        return;
    }
    const std::string& state = source->CurrentStateName();
    for (const AnimatorPoseKey& key : keys_) {
        if (key.state != state) {
            continue;
        }
        float t = source->Progress();
        if (key.pingPong) {
            // Folds progress before easing: 0.25 gives 0.5, 0.5 gives 1, 0.75 gives 0.5 again.
            t = 1.0f - std::abs(2.0f * t - 1.0f);
        }
        t = ApplyEase(key.ease, t);
        const float scale = glm::mix(key.fromScale, key.toScale, t);
        GetTransform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
        if (UiRect* rect = GetGameObject().GetComponent<UiRect>()) {
            rect->anchoredPosition = basePosition_ + glm::mix(key.fromOffset, key.toOffset, t);
        }
        return;
    }
}

}  // namespace cf

#include "platform/scene/CameraBrain.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"

namespace cf {

VirtualCamera* CameraBrain::LiveCamera() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* candidate : VirtualCamera::Enabled()) {
        // Equal priorities go to the higher enable order: with priorities 10, 10 and 5 and orders
        // 3, 7 and 9, the second camera wins.
        if (best == nullptr || candidate->priority > best->priority ||
            (candidate->priority == best->priority &&
             candidate->EnableOrder() > best->EnableOrder())) {
            best = candidate;
        }
    }
    return best;
}

float CameraBrain::BlendProgress() const {
    if (!blending_ || blendTime_ <= 0.0f) {
        return 1.0f;
    }
    return std::clamp(blendElapsed_ / blendTime_, 0.0f, 1.0f);
}

void CameraBrain::Apply(glm::vec3 position, glm::quat rotation, float fieldOfView) {
    GetTransform().SetPosition(position);
    GetTransform().SetRotation(rotation);
    if (Camera* camera = GetGameObject().GetComponent<Camera>()) {
        camera->fieldOfView = fieldOfView;
    }
}

void CameraBrain::OnLateUpdate() {
    VirtualCamera* target = LiveCamera();
    // Without a candidate the object keeps its last pose. Clearing hasLive_ makes the next camera
    // found a cut, even if others were shown before.
    if (target == nullptr) {
        blending_ = false;
        hasLive_ = false;
        live_.Reset();
        return;
    }
    const Time& time = Engine::Current().GetTime();
    const float dt = ignoreTimeScale ? time.UnscaledDeltaTime() : time.DeltaTime();
    if (!hasLive_ || live_.Get() != target) {
        // The first camera ever shown is cut to; later switches use the default blend.
        const bool cut =
            !hasLive_ || defaultBlend.style == BlendStyle::Cut || defaultBlend.time <= 0.0f;
        live_ = Ref<VirtualCamera>(target);
        hasLive_ = true;
        blending_ = !cut;
        blendElapsed_ = 0.0f;
        blendTime_ = defaultBlend.time;
        // The start is read from the object itself, not from the previous virtual camera, so
        // interrupting a blend causes no jump. No time is added in this frame, so a new blend
        // first shows exactly this pose.
        fromPosition_ = GetTransform().Position();
        fromRotation_ = GetTransform().Rotation();
        const Camera* camera = GetGameObject().GetComponent<Camera>();
        fromFieldOfView_ = camera != nullptr ? camera->fieldOfView : target->fieldOfView;
    } else if (blending_) {
        blendElapsed_ += dt;
    }
    const Transform& to = target->GetTransform();
    if (!blending_ || blendElapsed_ >= blendTime_) {
        blending_ = false;
        Apply(to.Position(), to.Rotation(), target->fieldOfView);
        return;
    }
    const float t = BlendProgress();
    // Smoothstep has zero slope at both ends, so the move starts and stops gently: 0.5 s into a 2
    // s blend, t is 0.25 and eased about 0.16.
    const float eased = t * t * (3.0f - 2.0f * t);
    Apply(glm::mix(fromPosition_, to.Position(), eased),
          glm::slerp(fromRotation_, to.Rotation(), eased),
          fromFieldOfView_ + (target->fieldOfView - fromFieldOfView_) * eased);
}

}  // namespace cf

#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/VirtualCamera.h"

namespace cf {

enum class BlendStyle { Cut, EaseInOut };

/// How the rig moves to a newly chosen virtual camera.
struct CameraBlend {
    BlendStyle style = BlendStyle::EaseInOut;
    /// Seconds; zero or less cuts.
    float time = 2.0f;
};

/// Drives its object (the main camera) to the live virtual camera after each frame's
/// updates. When the choice changes it blends there with the default blend as set at that
/// moment, following the target while it moves; a blend under way starts over from where
/// the camera is. A `Camera` on the same object takes the field of view.
class CameraBrain : public Component {
public:
    CameraBlend defaultBlend;
    /// Blend on unscaled time, so a paused game still blends.
    bool ignoreTimeScale = false;

    /// The active and enabled virtual camera with the highest priority, or nullptr.
    VirtualCamera* LiveCamera() const;
    bool IsBlending() const { return blending_; }
    /// Blend progress 0..1; 1 when not blending.
    float BlendProgress() const;

protected:
    void OnLateUpdate() override;

private:
    void Apply(glm::vec3 position, glm::quat rotation, float fieldOfView);

    Ref<VirtualCamera> live_;
    bool hasLive_ = false;
    bool blending_ = false;
    float blendElapsed_ = 0.0f;
    float blendTime_ = 0.0f;
    glm::vec3 fromPosition_{0.0f};
    glm::quat fromRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    float fromFieldOfView_ = 60.0f;
};

}  // namespace cf

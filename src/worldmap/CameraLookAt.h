#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Component.h"

namespace cf {

/// Authored behaviour of a `CameraLookAt`.
struct CameraLookAtSettings {
    /// Turns about the vertical axis only.
    bool constrainY = true;
    /// Faces away from the camera, as a sprite's front does.
    bool flipY = true;
    /// Copies the camera's rotation instead of looking at it.
    bool hardCameraClamp = false;
};

/// Turns its object towards the main camera after every frame's updates.
class CameraLookAt : public Component {
public:
    explicit CameraLookAt(CameraLookAtSettings settings = {}) : settings_(settings) {}

    const CameraLookAtSettings& Settings() const { return settings_; }
    cf::Camera* Cam() const { return cam_.Get(); }

protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    CameraLookAtSettings settings_;
    Ref<cf::Camera> cam_;
};

}  // namespace cf

#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/VirtualCamera.h"
#include "worldmap/CameraState.h"

namespace cf {

/// One virtual camera of the rig and the camera state it belongs to. An empty camera is
/// skipped by every switch.
struct CameraDetails {
    CameraState associatedCameraState = CameraState::InGame;
    Ref<VirtualCamera> camera{};
};

}  // namespace cf

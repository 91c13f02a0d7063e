#pragma once

#include "platform/Ref.h"
#include "platform/VirtualCamera.h"
#include "worldmap/CameraState.h"

namespace cf {

/// One virtual camera of the rig and the camera state it belongs to. An empty camera is
/// skipped by every switch.
struct CameraDetails {
    CameraState associatedCameraState = CameraState::InGame;
    Ref<VirtualCamera> camera{};
};

}  // namespace cf

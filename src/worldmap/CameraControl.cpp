/*
 * Switches the view by enabling the virtual cameras of one state and disabling the rest, with the
 * blend set on the brain deciding how the change looks. The three-argument SetCameraState writes
 * that blend first, schedules its restore if it was special, and then toggles the cameras. The
 * restore runs as a routine whose handle also tells whether one is pending. RunShowDisplaySequence
 * builds a timed trip to another state and back on the same switch.
 */
#include "worldmap/CameraControl.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/core/AsyncScheduler.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace cf {

namespace {

/// Whole milliseconds of `seconds`, halves to the even neighbour.
int RoundedMilliseconds(float seconds) {
    // With the default rounding mode 0.0625 s, or 62.5 ms, gives 62, while 0.1875 s, or 187.5 ms,
    // gives 188.
    return static_cast<int>(std::nearbyint(seconds * 1000.0f));
}

}  // namespace

CameraControl::CameraControl(CameraControlSettings settings)
    : allDetails_(std::move(settings.allDetails)),
      confettiSystems_(std::move(settings.confettiSystems)) {}

cf::Camera* CameraControl::Camera() {
    if (cf::Camera* stored = camera_.Get()) {
        return stored;
    }
    return cf::Camera::Main();
}

bool CameraControl::IsRestorePending() const {
    return static_cast<bool>(cameraTransitionRoutine_);
}

void CameraControl::OnCreate() {
    // An instance that fails to register stops here, so it leaves the shared static camera_
    // untouched.
    if (!RegisterSingleton()) {
        return;
    }
    brain_ = GetGameObject().GetComponentInChildren<CameraBrain>(true);
    if (brain_.Get() == nullptr) {
        LogError("CameraControl '" + GetGameObject().Name() +
                 "' has no CameraBrain among its children: camera switches cannot set a blend");
    } else {
        // Read before this object has changed the blend, so that later restores have the authored
        // time to return to.
        defaultTransitionDuration_ = brain_->defaultBlend.time;
    }
    camera_ = Ref<cf::Camera>(cf::Camera::Main());
}

void CameraControl::OnDisable() {
    // Deactivation stops the routine; the handle would name nothing.
    cameraTransitionRoutine_ = {};
}

void CameraControl::SetCameraState(CameraState state, bool doCut,
                                   std::optional<float> transitionDuration) {
    LogInfo("Transition Camera: " + std::string(CameraStateName(state)));
    CameraBrain* brain = brain_.Get();
    if (brain != nullptr) {
        brain->defaultBlend.style = doCut ? BlendStyle::Cut : BlendStyle::EaseInOut;
        if (transitionDuration) {
            brain->defaultBlend.time = *transitionDuration;
        }
    }
    // A plain ease-in-out switch leaves the time alone and sets the same style a restore would, so
    // it needs none.
    if (transitionDuration || doCut) {
        ScheduleRestore();
    }
    SetCameraState(state);
}

void CameraControl::SetCameraState(CameraState state) {
    currentState_ = state;
    for (const CameraDetails& details : allDetails_) {
        if (VirtualCamera* camera = details.camera.Get()) {
            camera->SetEnabled(details.associatedCameraState == state);
        }
    }
}

void CameraControl::ScheduleRestore() {
    // An older restore left running could reset the blend during the new switch, so the wait
    // starts over.
    if (cameraTransitionRoutine_) {
        StopRoutine(cameraTransitionRoutine_);
        cameraTransitionRoutine_ = {};
    }
    cameraTransitionRoutine_ = StartRoutine(RestoreDefaultBlend(defaultTransitionDuration_));
}

Routine CameraControl::RestoreDefaultBlend(float waitSeconds) {
    // The rig reads the blend after the frame's updates: the cut holds for this switch only.
    co_await WaitEndOfFrame{};
    // The brain is looked up again after each wait, as it may have gone in the meantime.
    if (CameraBrain* brain = brain_.Get()) {
        brain->defaultBlend.style = BlendStyle::EaseInOut;
    }
    co_await WaitSeconds{waitSeconds};
    if (CameraBrain* brain = brain_.Get()) {
        brain->defaultBlend.time = defaultTransitionDuration_;
    }
    // Clearing the handle makes IsRestorePending false and keeps the next ScheduleRestore from
    // stopping a finished routine.
    cameraTransitionRoutine_ = {};
}

Task<> CameraControl::RunShowDisplaySequence(CameraState state, float bonusTimeShowingDestination,
                                             float transitionToDuration,
                                             ShowTask taskBeforeTransitioningBack) {
    SetCameraState(state, false, transitionToDuration);
    // Each part is rounded on its own before adding: 1.5 s and 2 s wait 3500 ms, but twice 0.0625
    // s waits 124 ms, not 125.
    co_await Delay{RoundedMilliseconds(transitionToDuration) +
                   RoundedMilliseconds(bonusTimeShowingDestination)};
    if (taskBeforeTransitioningBack) {
        co_await taskBeforeTransitioningBack();
    }
    SetCameraState(CameraState::InGame, false, 1.0f);
    // Matches the one-second blend above; change both together.
    co_await Delay{1000};
}

VirtualCamera* CameraControl::GetCamera(CameraState state) const {
    for (const CameraDetails& details : allDetails_) {
        if (details.associatedCameraState == state) {
            // The search ends at the first match even if its camera is empty, which returns
            // nullptr without the log below.
            return details.camera.Get();
        }
    }
    LogError("CameraControl '" + GetGameObject().Name() + "' has no camera entry for state " +
             std::string(CameraStateName(state)));
    return nullptr;
}

void CameraControl::SetCamera(CameraState state, VirtualCamera* camera) {
    for (CameraDetails& details : allDetails_) {
        if (details.associatedCameraState == state) {
            details.camera = Ref<VirtualCamera>(camera);
            return;
        }
    }
}

void CameraControl::PlayConfetti() {
    for (const Ref<ParticleSystem>& confetti : confettiSystems_) {
        if (ParticleSystem* system = confetti.Get()) {
            system->Play(true);
        }
    }
}

}  // namespace cf

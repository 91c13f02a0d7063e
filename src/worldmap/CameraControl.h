#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "core/SceneSingleton.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Task.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Camera.h"
#include "platform/scene/CameraBrain.h"
#include "platform/scene/Component.h"
#include "worldmap/CameraDetails.h"

namespace cf {

/// Authored parts of the camera control.
struct CameraControlSettings {
    /// The virtual cameras, in switching order.
    std::vector<CameraDetails> allDetails{};
    std::vector<Ref<ParticleSystem>> confettiSystems{};
};

/// Groups the rig's virtual cameras by camera state and switches between the states with a
/// cut, the default blend or a blend of a chosen length; a cut or a chosen length applies to
/// one switch only, and the default blend comes back afterwards. The rig's blending
/// controller sits among this object's children.
class CameraControl : public Component, public SceneSingleton<CameraControl> {
public:
    /// Something to run, and wait for, before the show returns to the in-game view.
    using ShowTask = std::function<Task<>()>;

    explicit CameraControl(CameraControlSettings settings = {});

    /// The main camera found at creation, else the current main camera.
    static cf::Camera* Camera();

    CameraState CurrentState() const { return currentState_; }
    /// The rig's blending controller, or nullptr when the rig has none.
    CameraBrain* Brain() const { return brain_.Get(); }
    /// The blend time the rig had at creation, which every restore returns to.
    float DefaultTransitionDuration() const { return defaultTransitionDuration_; }
    /// A restore of the default blend is pending.
    bool IsRestorePending() const;

    /// Switches with a cut or an ease-in-out blend, over `transitionDuration` seconds when
    /// given; a cut or a given duration schedules the restore of the default blend.
    void SetCameraState(CameraState state, bool doCut,
                        std::optional<float> transitionDuration = std::nullopt);
    /// Switches with whatever blend is set now: the state's cameras on, every other off.
    void SetCameraState(CameraState state);

    /// Shows `state` for its blend plus `bonusTimeShowingDestination` seconds (real time), runs
    /// `taskBeforeTransitioningBack` if given, blends back in-game over one second and ends one
    /// second later.
    Task<> RunShowDisplaySequence(CameraState state, float bonusTimeShowingDestination,
                                  float transitionToDuration,
                                  ShowTask taskBeforeTransitioningBack = {});

    /// The camera of the first entry of `state`; nullptr (logged) when there is none.
    VirtualCamera* GetCamera(CameraState state) const;
    /// Gives the first entry of `state` a camera; without such an entry nothing happens.
    void SetCamera(CameraState state, VirtualCamera* camera);
    const std::vector<CameraDetails>& AllDetails() const { return allDetails_; }

    /// Starts every confetti effect with its child systems.
    void PlayConfetti();

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    void ScheduleRestore();
    Routine RestoreDefaultBlend(float waitSeconds);

    std::vector<CameraDetails> allDetails_;
    std::vector<Ref<ParticleSystem>> confettiSystems_;
    CameraState currentState_ = CameraState::InGame;
    Ref<CameraBrain> brain_;
    RoutineHandle cameraTransitionRoutine_;
    float defaultTransitionDuration_ = 0.0f;

    // A handle, not a pointer: ids never resolve in another engine's registry, so a test's
    // next engine falls back to its own main camera.
    static inline Ref<cf::Camera> camera_;
};

}  // namespace cf

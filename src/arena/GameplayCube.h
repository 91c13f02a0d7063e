#pragma once

#include <glm/vec3.hpp>

#include "arena/CaptureSource.h"
#include "arena/GameplayPlayerReference.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Task.h"
#include "platform/scene/Component.h"
#include "platform/tween/TweenHandle.h"

namespace cf {

class CubeGameplayManager;
class CubeNumberDetail;
class GameObject;
class MeshRenderer;

/// Authored values of one cube.
struct CubeSettings {
    /// Set on the cubes of the start area: they are captured for the human at the first frame.
    PlayerReferencePtr overrideDefaultColor;
};

/// One block of the arena, unowned or held by a colour. A capture always goes to the human's
/// current colour, swaps the mesh's material and hops the mesh into its lowered rest spot.
class GameplayCube final : public Component {
public:
    /// How far a captured cube's mesh rests below where it stood at the first frame.
    static constexpr float kSelectedDrop = 1.5f;
    static constexpr float kJumpDuration = 0.25f;
    static constexpr bool kFreedLater = true;

    explicit GameplayCube(CubeSettings settings = {});

    /// The owner; none means unowned.
    const PlayerReferencePtr& GameplayPlayerReference() const { return owner_; }
    void SetGameplayPlayerReference(PlayerReferencePtr owner);
    const PlayerReferencePtr& OverrideDefaultColor() const {
        return settings_.overrideDefaultColor;
    }

    /// Captures after `delay` seconds of scaled time, replacing a pending request. The colour
    /// applied is the human's when the wait ends, whatever `playerReference` says.
    void ColorizeThis(const PlayerReferencePtr& playerReference, float delay, bool doJump,
                      CaptureSource source = CaptureSource::Piece);
    /// Captures now into the human's current colour; a cube taken from the unowned colour
    /// counts for `source` in the arena's tally.
    void ColorizeThis(bool doJump, CaptureSource source = CaptureSource::Piece);
    /// After `delay` real-time seconds, hops the cube so that its mesh lands on its rest spot
    /// (lowered when owned, where it stood when unowned) without changing the owner.
    Task<> DoJump(float jumpVal, float delay);
    void DetailChanged(CubeNumberDetail& detail);
    /// Records the starting position once.
    void Initialize();
    /// Takes the first mesh renderer on the cube or below it as the visible mesh.
    void GetReferences();

    MeshRenderer* Rend() const;
    GameObject* CubeGFX() const;
    glm::vec3 StartingPosition() const { return startingPosition_; }
    glm::vec3 SelectedPosition() const { return selectedPosition_; }
    bool HasPendingColorize() const { return colorizePending_; }
    /// The arena that filed this cube, told when the cube is destroyed.
    void FiledIn(CubeGameplayManager& arena);
    /// Runs the start capture the arena queued for this cube, unless it was called off.
    void TakeQueuedStartCapture();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Routine ColorizeAfter(float delay, bool doJump, CaptureSource source);
    /// Where the cube's own transform ends a hop.
    glm::vec3 RestPosition() const;
    /// Calls off a pending capture, whether it waits on its own or in the arena's queue.
    void CancelColorize();

    CubeSettings settings_;
    Ref<CubeGameplayManager> arena_;
    PlayerReferencePtr owner_;
    Ref<MeshRenderer> rend_;
    Ref<GameObject> cubeGFX_;
    TweenHandle movementTween_;
    glm::vec3 startingPosition_{0.0f};
    glm::vec3 selectedPosition_{0.0f};
    RoutineHandle colorizeRoutine_;
    bool colorizePending_ = false;
    /// The pending capture waits in the arena's start queue rather than in a routine.
    bool startQueued_ = false;
    bool hasInitialized_ = false;
};

}  // namespace cf

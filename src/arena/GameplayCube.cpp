#include "arena/GameplayCube.h"

#include <utility>

#include "arena/CubeGameplayManager.h"
#include "arena/CubeNumberDetail.h"
#include "arena/Rounding.h"
#include "feedback/AudioManager.h"
#include "platform/core/AsyncScheduler.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenService.h"

namespace cf {

GameplayCube::GameplayCube(CubeSettings settings) : settings_(std::move(settings)) {}

MeshRenderer* GameplayCube::Rend() const {
    return rend_.Get();
}

GameObject* GameplayCube::CubeGFX() const {
    return cubeGFX_.Get();
}

void GameplayCube::OnCreate() {
    if (!rend_) {
        GetReferences();
    }
    Initialize();
}

void GameplayCube::OnStart() {
    if (settings_.overrideDefaultColor) {
        CubeGameplayManager* arena = CubeGameplayManager::Instance();
        CancelColorize();
        if (arena != nullptr && arena->QueueStartCapture(*this)) {
            colorizePending_ = true;
            startQueued_ = true;
            // No routine stands behind a queued capture, so the old handle is dropped;
            // startQueued_ keeps CancelColorize from stopping it.
            colorizeRoutine_ = {};
        } else {
            ColorizeThis(settings_.overrideDefaultColor, 0.0f, false, CaptureSource::Start);
        }
    }
    GameObject* gfx = cubeGFX_.Get();
    const Transform& shown = gfx != nullptr ? gfx->GetTransform() : GetTransform();
    // Fixed once from the resting place, so repeated captures hop to the same spot instead of
    // shifting the cube further each time.
    selectedPosition_ = shown.Position() + glm::vec3(0.0f, -kSelectedDrop, 0.0f);
    if (CubeGameplayManager* arena = CubeGameplayManager::Instance()) {
        Keep(arena->OnPlayerDetailChanged.Subscribe(
            [this](CubeNumberDetail& detail) { DetailChanged(detail); }));
    }
}

void GameplayCube::OnDisable() {
    // Deactivating stops a cube's routines, so it also calls off a queued start capture;
    // disabling the component alone stops neither.
    if (startQueued_ && !GetGameObject().ActiveInHierarchy()) {
        startQueued_ = false;
    }
}

void GameplayCube::OnDestroy() {
    CancelColorize();
    // The arena that filed this cube is told, not whichever is current; the Ref yields null if
    // that arena went first.
    if (CubeGameplayManager* arena = arena_.Get()) {
        arena->ForgetCube(*this);
    }
}

void GameplayCube::SetGameplayPlayerReference(PlayerReferencePtr owner) {
    owner_ = std::move(owner);
    if (CubeGameplayManager* arena = arena_.Get()) {
        arena->CubeOwnerChanged(*this);
    }
}

void GameplayCube::FiledIn(CubeGameplayManager& arena) {
    arena_ = Ref<CubeGameplayManager>(&arena);
}

// Runs once only: DoJump calls it again, and by then the cube may have moved from its starting
// position.
void GameplayCube::Initialize() {
    if (hasInitialized_) {
        return;
    }
    startingPosition_ = GetTransform().Position();
    hasInitialized_ = true;
}

void GameplayCube::GetReferences() {
    MeshRenderer* renderer = GetGameObject().GetComponentInChildren<MeshRenderer>(true);
    rend_ = Ref<MeshRenderer>(renderer);
    cubeGFX_ = Ref<GameObject>(renderer != nullptr ? &renderer->GetGameObject() : nullptr);
}

// A new request replaces the one still waiting. The reference is not read: the colour is the
// player's at the moment the delay ends.
void GameplayCube::ColorizeThis(const PlayerReferencePtr& /*playerReference*/, float delay,
                                bool doJump, CaptureSource source) {
    CancelColorize();
    colorizePending_ = true;
    colorizeRoutine_ = StartRoutine(ColorizeAfter(delay, doJump, source));
}

void GameplayCube::CancelColorize() {
    if (colorizePending_) {
        if (!startQueued_) {
            StopRoutine(colorizeRoutine_);
        }
        startQueued_ = false;
        colorizePending_ = false;
    }
}

void GameplayCube::TakeQueuedStartCapture() {
    // A deactivated cube's own routine would have stopped and left the capture pending. A live
    // cube heard of that in OnDisable, so only one that is not live needs to look.
    if (!startQueued_ || (!IsActiveAndEnabled() && !GetGameObject().ActiveInHierarchy())) {
        startQueued_ = false;
        return;
    }
    startQueued_ = false;
    colorizePending_ = false;
    ColorizeThis(false, CaptureSource::Start);
}

Routine GameplayCube::ColorizeAfter(float delay, bool doJump, CaptureSource source) {
    co_await WaitSeconds{delay};
    // Cleared before the capture, as the wait is over and a later CancelColorize must not stop a
    // finished routine.
    colorizePending_ = false;
    ColorizeThis(doJump, source);
}

void GameplayCube::ColorizeThis(bool doJump, CaptureSource source) {
    CubeGameplayManager* arena = CubeGameplayManager::Instance();
    CubeNumberDetail* detail = arena != nullptr ? arena->PlayerDetail() : nullptr;
    PlayerReferencePtr human = detail != nullptr ? detail->GameplayPlayerReference() : nullptr;
    MeshRenderer* renderer = rend_.Get();
    if (owner_ == human || !human || renderer == nullptr) {
        return;
    }
    movementTween_.Complete();
    renderer->SetSharedMaterial(human->BlockMaterial());
    if (doJump) {
        if (GameObject* gfx = cubeGFX_.Get()) {
            movementTween_ = Tweens().Jump(gfx->GetTransform(), selectedPosition_, 1.0f, 1,
                                           kJumpDuration, false);
        }
    }
    const PlayerReferencePtr previous = owner_;
    if (previous == nullptr || previous->IsEmpty()) {
        arena->CountCapture(source);
    }
    arena->IncrementCubeNumber(previous, -1);
    owner_ = human;
    if (CubeGameplayManager* filedIn = arena_.Get()) {
        filedIn->CubeOwnerChanged(*this);
    }
    arena->IncrementCubeNumber(human, 1);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->DoBlockClick();
    }
}

Task<> GameplayCube::DoJump(float jumpVal, float delay) {
    if (movementTween_.IsActive() && movementTween_.IsPlaying()) {
        movementTween_.Complete();
    }
    Initialize();
    co_await Delay{RoundHalfEven(delay * 1000.0f)};
    GetGameObject().SetActive(true);
    // A capture may have started its own hop during the wait: two tweens at once would leave
    // the mesh's lowered offset measured from a cube still in the air.
    movementTween_.Complete();
    movementTween_ =
        Tweens().Jump(GetTransform(), RestPosition(), jumpVal * 2.0f, 1, kJumpDuration, false);
}

glm::vec3 GameplayCube::RestPosition() const {
    // A capture lowers a child mesh inside the cube, so the cube itself hops in place: were it
    // to hop onto the mesh's lowered rest, the mesh would sink twice and end under the floor.
    const GameObject* gfx = cubeGFX_.Get();
    const bool meshIsCube = gfx == nullptr || gfx == &GetGameObject();
    return owner_ && meshIsCube ? selectedPosition_ : startingPosition_;
}

// When the player changes colour, owned cubes follow with a hop while unowned ones stay as they
// are.
void GameplayCube::DetailChanged(CubeNumberDetail& /*detail*/) {
    if (owner_) {
        ColorizeThis(true);
    }
}

}  // namespace cf

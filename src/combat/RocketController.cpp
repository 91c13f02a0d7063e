#include "combat/RocketController.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "arena/CubeGameplayManager.h"
#include "arena/CubeNumberDetail.h"
#include "arena/GraphicsController.h"
#include "combat/GameplayReflectionHelper.h"
#include "platform/engine/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenService.h"

namespace cf {

namespace {
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
}  // namespace

RocketController::RocketController(RocketParts parts) : parts_(std::move(parts)) {}

void RocketController::OnStart() {
    const CubeGameplayManager* arena = CubeGameplayManager::Instance();
    GraphicsController* graphics = parts_.graphicsController.Get();
    // Only the colour depends on these; without them the rocket keeps its look and still flies.
    if (arena == nullptr || arena->PlayerDetail() == nullptr || graphics == nullptr) {
        return;
    }
    if (const PlayerReferencePtr& human = arena->PlayerDetail()->GameplayPlayerReference()) {
        graphics->ColorizeThis(*human);
    }
}

void RocketController::Launch(glm::vec3 endPosition) {
    lastPosition_ = GetTransform().Position();
    // The callbacks hold a Ref and look the rocket up at each call, so a step that comes after the
    // rocket is gone does nothing.
    const Ref<RocketController> self(this);
    Tweens()
        .Jump(GetTransform(), endPosition, kJumpHeight, 1, kFlightSeconds)
        .SetEase(Ease::InExpo)
        .OnUpdate([self] {
            if (RocketController* rocket = self.Get()) {
                rocket->FaceMotion();
            }
        })
        .OnComplete([self] {
            if (RocketController* rocket = self.Get()) {
                rocket->Explode();
            }
        });
}

void RocketController::FaceMotion() {
    Transform& transform = GetTransform();
    const glm::vec3 position = transform.Position();
    const glm::vec3 motion = position - lastPosition_;
    lastPosition_ = position;
    // A step this short gives no usable direction, and normalizing a zero vector would divide by
    // zero, so the rotation stays as it was.
    if (glm::length(motion) <= GameplayReflectionHelper::kMinLength) {
        return;
    }
    const glm::vec3 along = glm::normalize(motion);
    // Straight up or down the look rotation has no defined roll; the nose keeps its turn.
    if (glm::length(glm::cross(along, kUp)) <= GameplayReflectionHelper::kMinLength) {
        return;
    }
    transform.SetRotation(glm::quatLookAtLH(along, kUp));
}

void RocketController::Explode() {
    if (CubeGameplayManager* arena = CubeGameplayManager::Instance()) {
        arena->ExplodeGround(GetTransform().Position(), kBlastSize, true, false);
    }
    if (ParticleSystem* exhaust = parts_.parentSystem.Get()) {
        // Every rocket leaves one behind: it goes once its last particle has.
        exhaust->stopAction = StopAction::Destroy;
        // The exhaust leaves the rocket's tree before Destroy below, or it would go together with
        // its parent.
        exhaust->GetTransform().SetParent(nullptr, true);
        exhaust->Stop(true, StopBehavior::StopEmitting);
    }
    Destroy(&GetGameObject());
}

}  // namespace cf

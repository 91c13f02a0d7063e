#include "combat/PlaneProjectile.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <random>

#include "arena/CubeGameplayManager.h"
#include "combat/GameplayReflectionHelper.h"
#include "combat/TurretController.h"
#include "core/ProcessState.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/GameObject.h"

namespace cf {

namespace {
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
}  // namespace

PlaneProjectile::PlaneProjectile(PlaneSettings settings, PlaneParts parts)
    : settings_(settings), parts_(std::move(parts)) {}

TurretController* PlaneProjectile::TargetTurret() const {
    return targetTurret_.Get();
}

void PlaneProjectile::OnStart() {
    cubeGameplayManager_ = CubeGameplayManager::Instance();
}

void PlaneProjectile::OnLateUpdate() {
    Transform& transform = GetTransform();
    const float dt = Engine::Current().GetTime().DeltaTime();
    // At the default speed of 50, a 0.02 s frame covers 1 unit, so the disc's centre can lie
    // slightly past the point where the path crossed the ground.
    transform.SetPosition(transform.Position() +
                          transform.Forward() * settings_.movementSpeedPerSecond * dt);
    const glm::vec3 at = transform.Position();
    // Leaving while destruction is pending keeps one dive from painting twice.
    if (at.y >= 0.0f || GetGameObject().IsPendingDestroy()) {
        return;
    }
    if (CubeGameplayManager* arena = cubeGameplayManager_.Get()) {
        arena->ExplodeGround(glm::vec3(at.x, 0.0f, at.z), kPaintSize, false, false);
    }
    Destroy(&GetGameObject());
}

void PlaneProjectile::LaunchThis(TurretController& targetTurret,
                                 const PlayerReferencePtr& playerReference) {
    targetTurret_ = &targetTurret;
    playerReference_ = playerReference;
    Transform& transform = GetTransform();
    const glm::vec3 towards = GameplayReflectionHelper::Normalize(
        targetTurret.GetTransform().Position() - transform.Position());
    // The look rotation needs a side axis from the cross product with up. A target straight above,
    // straight below or at the plane's own place gives none, so the plane keeps the rotation it
    // had.
    if (towards != glm::vec3(0.0f) &&
        glm::length(glm::cross(towards, kUp)) > GameplayReflectionHelper::kMinLength) {
        transform.SetRotation(glm::quatLookAtLH(towards, kUp));
    }
    // Both turns use the axes of the aimed plane.
    const glm::vec3 right = transform.Right();
    const glm::vec3 up = transform.Up();
    std::uniform_real_distribution<float> scatter(-kMaxScatter, kMaxScatter);
    const float pitch = scatter(Process().random);
    const float yaw = scatter(Process().random);
    // Quaternions apply from right to left: the aimed rotation, then pitch about its right axis,
    // then yaw about its up axis.
    transform.SetRotation(glm::angleAxis(glm::radians(yaw), up) *
                          glm::angleAxis(glm::radians(pitch), right) * transform.Rotation());
    // Without a player the plane still flies, keeping the materials it came with.
    if (!playerReference_) {
        return;
    }
    if (TrailRenderer* trail = parts_.trail.Get()) {
        trail->SetSharedMaterial(playerReference_->BulletColor());
    }
    if (MeshRenderer* rend = parts_.rend.Get()) {
        rend->SetSharedMaterial(playerReference_->BulletColor());
    }
}

}  // namespace cf

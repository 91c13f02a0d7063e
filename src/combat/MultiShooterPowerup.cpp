#include "combat/MultiShooterPowerup.h"

#include "arena/CubeGameplayManager.h"
#include "arena/GraphicsController.h"
#include "combat/Projectile.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collision.h"
#include "platform/scene/Animator.h"
#include "platform/scene/GameObject.h"

namespace cf {

// The base gets a copy of its parts because the whole struct is moved into `parts_` afterwards.
MultiShooterPowerup::MultiShooterPowerup(MultiShooterSettings settings, MultiShooterParts parts)
    : Powerup(settings.powerup, parts.powerup),
      resourceManagedString_(std::move(settings.resourceManagedString)),
      parts_(std::move(parts)) {}

void MultiShooterPowerup::OnContact(const Collision& collision) {
    if (collision.otherCollider != nullptr) {
        HandleEntry(*collision.otherCollider);
    }
}

bool MultiShooterPowerup::TryTriggerThis(Projectile& projectile) {
    // Refusing before anything changes keeps the powerup ready, since the base class then skips
    // its burst and vanish.
    if (projectile.FiringTurret() == nullptr || Projectile::ProjectileCount() > kMaxProjectiles) {
        return false;
    }
    // While the powerup stays active, another turret's shot can reach this line and hand the
    // volleys to its own player.
    gameplayPlayerReference_ = projectile.Reference();
    if (GraphicsController* graphics = parts_.graphicsController.Get();
        graphics != nullptr && gameplayPlayerReference_) {
        graphics->ColorizeThis(*gameplayPlayerReference_);
    }
    if (Animator* animator = parts_.rotationAnimator.Get()) {
        animator->SetTrigger("Bloop");
        animator->SetBool("Rotating", true);
    }
    if (CubeGameplayManager* arena = CubeGameplayManager::Instance()) {
        const glm::vec3 at = GetTransform().Position();
        arena->ExplodeGround(glm::vec3(at.x, 0.0f, at.z), kGroundPaintSize, false, false);
    }
    Fire();
    return true;
}

void MultiShooterPowerup::OnUpdate() {
    if (!gameplayPlayerReference_) {
        return;
    }
    // The test comes before the countdown, so a volley waits for the update after the timer runs
    // out. With 0.2 s frames, 0.5 goes to 0.3, 0.1 and -0.1, and the fourth update fires.
    if (shotTimer_ <= 0.0f) {
        Fire();
    } else {
        shotTimer_ -= Engine::Current().GetTime().DeltaTime();
    }
}

void MultiShooterPowerup::Fire() {
    shotTimer_ = kVolleyInterval;
    if (Animator* animator = parts_.rotationAnimator.Get()) {
        animator->SetTrigger("Bloop");
    }
    if (!gameplayPlayerReference_) {
        return;
    }
    for (const Ref<GameObject>& muzzle : parts_.fireTransforms) {
        const GameObject* object = muzzle.Get();
        if (object == nullptr) {
            continue;
        }
        const Transform& transform = object->GetTransform();
        Projectile* shot = SpawnProjectile(*gameplayPlayerReference_, transform.Position());
        if (shot == nullptr) {
            continue;
        }
        shot->Initialize(gameplayPlayerReference_);
        shot->FireThis(transform.Forward(), nullptr, true);
    }
}

}  // namespace cf

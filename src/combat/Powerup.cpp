#include "combat/Powerup.h"

#include <algorithm>

#include "combat/Projectile.h"
#include "combat/ResourceManager.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Animator.h"
#include "platform/scene/GameObject.h"

namespace cf {

Powerup::Powerup(PowerupSettings settings, PowerupParts parts)
    : settings_(settings), parts_(std::move(parts)) {}

Animator* Powerup::Anim() const {
    return parts_.anim.Get();
}

void Powerup::OnTriggerEnter(Collider& other) {
    HandleEntry(other);
}

void Powerup::HandleEntry(Collider& other) {
    if (!isActive_) {
        return;
    }
    Projectile* projectile = other.GetGameObject().GetComponent<Projectile>();
    if (projectile == nullptr) {
        return;
    }
    // The list belongs to the projectile, so this powerup can turn away a shot it has already
    // served and still accept others.
    std::vector<Ref<Powerup>>& ignored = projectile->PowerupIgnoreList();
    const Ref<Powerup> self(this);
    if (std::find(ignored.begin(), ignored.end(), self) != ignored.end()) {
        return;
    }
    if (!TryTriggerThis(*projectile)) {
        return;
    }
    // Added only after success, so a refused shot may try again on a later contact.
    ignored.push_back(self);
    if (ParticleSystem* burst = parts_.explodeParticleSystem.Get()) {
        // Detached so the burst plays out after the powerup has gone.
        burst->GetTransform().SetParent(nullptr, true);
        burst->Play(true);
    }
    // Removal depends on the vanish animation's event, so without an animator the powerup stays
    // active. Clearing `isActive_` blocks further contacts while the animation plays.
    if (Animator* animator = parts_.anim.Get(); animator != nullptr && settings_.destroyOnTrigger) {
        animator->SetTrigger("Vanish");
        isActive_ = false;
    }
}

Projectile* Powerup::SpawnProjectile(const GameplayPlayerReference& owner, glm::vec3 position) {
    ResourceManager* resources = ResourceManager::Instance();
    if (resources == nullptr) {
        return nullptr;
    }
    GameObject* object = resources->SpawnFromPool(owner.ProjectileResourceString(), position);
    // Null stands for no manager, no pooled object or an object without a projectile, so callers
    // need a single check.
    return object != nullptr ? object->GetComponent<Projectile>() : nullptr;
}

void Powerup::OnAnimationCompleted() {
    Destroy(&GetGameObject());
}

bool Powerup::OnAnimationEvent(std::string_view name) {
    if (name == "OnAnimationCompleted") {
        OnAnimationCompleted();
        return true;
    }
    return false;
}

}  // namespace cf

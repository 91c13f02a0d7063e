#pragma once

#include <glm/vec3.hpp>
#include <string_view>

#include "arena/GameplayPlayerReference.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace cf {

class Animator;
class Collider;
class ParticleSystem;
class Projectile;

/// Authored values every powerup has.
struct PowerupSettings {
    /// Vanish after taking effect (needs `anim`).
    bool destroyOnTrigger = true;
};

/// Parts of a powerup's own tree, wired by its template.
struct PowerupParts {
    /// Burst played where the powerup took effect; optional.
    Ref<ParticleSystem> explodeParticleSystem;
    /// Receives the trigger "Vanish"; its vanish animation ends in "OnAnimationCompleted".
    /// Optional: without it the powerup never vanishes.
    Ref<Animator> anim;
};

/// A powerup set off by a projectile flying into its trigger volume. Each projectile sets a
/// powerup off at most once, however often it passes through.
class Powerup : public Component {
public:
    /// Above this many enabled projectiles the multiplying powerups refuse to act.
    static constexpr int kMaxProjectiles = 500;

    Powerup(PowerupSettings settings, PowerupParts parts);

    /// The effect of this kind of powerup; true when it took effect.
    virtual bool TryTriggerThis(Projectile& projectile) = 0;

    /// The end of the vanish animation.
    void OnAnimationCompleted();
    bool OnAnimationEvent(std::string_view name) override;

    bool IsActive() const { return isActive_; }
    bool DestroyOnTrigger() const { return settings_.destroyOnTrigger; }
    Animator* Anim() const;

protected:
    void OnTriggerEnter(Collider& other) override;
    /// A projectile's collider reaching the powerup; ignored unless it may set it off.
    void HandleEntry(Collider& other);
    void SetIsActive(bool active) { isActive_ = active; }
    /// A projectile from the pool of `owner`'s colour, at `position`; nullptr (logged by the
    /// pools) when there is none.
    static Projectile* SpawnProjectile(const GameplayPlayerReference& owner, glm::vec3 position);

private:
    PowerupSettings settings_;
    PowerupParts parts_;
    bool isActive_ = true;
};

}  // namespace cf

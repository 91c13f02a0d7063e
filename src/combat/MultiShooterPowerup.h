#pragma once

#include <string>
#include <vector>

#include "combat/Powerup.h"

namespace cf {

class GameObject;
class GraphicsController;

/// Authored values of a multi-shooter.
struct MultiShooterSettings {
    PowerupSettings powerup;
    std::string resourceManagedString;
};

/// Parts of a multi-shooter's tree.
struct MultiShooterParts {
    PowerupParts powerup;
    /// Takes the colour of the projectile that sets it off.
    Ref<GraphicsController> graphicsController;
    /// Receives the trigger "Bloop" at every volley and the bool "Rotating" once set off.
    Ref<Animator> rotationAnimator;
    /// The muzzles, fired in this order.
    std::vector<Ref<GameObject>> fireTransforms;
};

/// Turns into a small spinning turret of the colour of the turret shot that set it off, and
/// fires a volley from every muzzle every half second from then on. Its own shots have no
/// firing turret, so they never set a multi-shooter off.
class MultiShooterPowerup : public Powerup {
public:
    static constexpr float kVolleyInterval = 0.5f;
    static constexpr float kGroundPaintSize = 2.0f;

    explicit MultiShooterPowerup(MultiShooterSettings settings = {}, MultiShooterParts parts = {});

    bool TryTriggerThis(Projectile& projectile) override;
    /// One volley.
    void Fire();

    /// None until set off.
    const PlayerReferencePtr& GameplayPlayerReference() const { return gameplayPlayerReference_; }
    float ShotTimer() const { return shotTimer_; }
    const std::string& ResourceManagedString() const { return resourceManagedString_; }

protected:
    void OnUpdate() override;
    void OnContact(const Collision& collision) override;

private:
    std::string resourceManagedString_;
    MultiShooterParts parts_;
    PlayerReferencePtr gameplayPlayerReference_;
    float shotTimer_ = kVolleyInterval;
};

}  // namespace cf

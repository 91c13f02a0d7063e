#pragma once

#include <vector>

#include "combat/ColorGradient.h"
#include "platform/core/Ref.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/scene/Component.h"

namespace cf {

class Animator;
class MeshRenderer;
class ParticleSystem;
class Projectile;
class Text;

/// Authored values of a power cube.
struct PowerCubeSettings {
    /// Hits it takes to break.
    int totalHealth = 3;
    /// Body colour by the share of health left: 0 almost broken, 1 untouched.
    ColorGradient colorGradient;
    bool canPowerCubeGiveSpecialPowerShot = true;
};

/// Parts of a power cube's tree.
struct PowerCubeParts {
    /// Burst played when it breaks; optional.
    Ref<ParticleSystem> breakSystem;
    Ref<MeshRenderer> rend;
    /// Receives the trigger "Hit".
    Ref<Animator> anim;
    Ref<Text> displayHealth;
    /// Further labels showing the same number.
    std::vector<Ref<Text>> bonusHealthDisplays;
};

/// A block that counts the projectile hits it takes and breaks after its last one. Every hit
/// costs one point, whatever the projectile.
class ShootablePowerCube : public Component {
public:
    /// Across the disc of ground its breaking paints.
    static constexpr float kBreakPaintSize = 4.0f;

    explicit ShootablePowerCube(PowerCubeSettings settings = {}, PowerCubeParts parts = {});

    /// Shows the share of health left as the body colour.
    void Colorize();
    /// One hit.
    void OnHit();
    /// Breaks the cube.
    virtual void KillThis();

    int TotalHealth() const { return totalHealth_; }
    int StartingHealth() const { return startingHealth_; }
    bool CanPowerCubeGiveSpecialPowerShot() const {
        return settings_.canPowerCubeGiveSpecialPowerShot;
    }
    Projectile* LastHitProjectile() const;

protected:
    void OnStart() override;
    void OnContact(const Collision& collision) override;

private:
    void ShowHealth();

    PowerCubeSettings settings_;
    PowerCubeParts parts_;
    int totalHealth_;
    int startingHealth_ = 0;
    Ref<Projectile> lastHitProjectile_;
    MaterialPropertyBlock block_;
};

}  // namespace cf

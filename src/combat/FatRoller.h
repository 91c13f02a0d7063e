#pragma once

#include <string_view>

#include "combat/Projectile.h"

namespace cf {

/// A heavy roller made fresh for each use: it paints a wide band for its whole lifetime,
/// never stopping at paint contacts, then splats and is destroyed.
class FatRoller : public Projectile {
public:
    /// Where and how wide its landing paints.
    static constexpr float kLandingReach = 2.0f;
    static constexpr float kLandingSize = 3.0f;

    using Projectile::Projectile;

    float ProjectileMovementSpeedPerSecond() const override { return 8.0f; }
    float ExtraRadiToCheck() const override { return 1.75f; }
    bool UseActualRadiCheck() const override { return true; }
    float Damage() const override { return 5.0f; }
    int NumBounces() const override { return 0; }
    /// Ends the roller only once its lifetime is over.
    void OnHit() override;

    /// Called by its landing animation: paints the ground just ahead of it.
    void OnLanding();
    bool OnAnimationEvent(std::string_view name) override;
};

}  // namespace cf

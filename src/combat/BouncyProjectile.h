#pragma once

#include "combat/Projectile.h"

namespace cf {

/// A projectile that paints a disc and turns at each of its first five paint contacts.
class BouncyProjectile : public Projectile {
public:
    using Projectile::Projectile;

    float ExtraRadiToCheck() const override { return 1.0f; }
    bool UseActualRadiCheck() const override { return true; }
    int NumBounces() const override { return 5; }
};

}  // namespace cf

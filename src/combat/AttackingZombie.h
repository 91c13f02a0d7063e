#pragma once

#include <string_view>

#include "combat/ShootableTarget.h"

namespace cf {

/// A target that drops into the arena: its landing and its death each paint a disc.
class AttackingZombie : public ShootableTarget {
public:
    static constexpr float kPaintSize = 2.0f;

    using ShootableTarget::ShootableTarget;

    /// Called by the end of the landing animation.
    void OnLand();
    /// Called by the end of the death animation.
    void OnKill();
    bool OnAnimationEvent(std::string_view name) override;

protected:
    /// Plays the death, whose end paints.
    void Fall() override;

private:
    void PaintAround();
};

}  // namespace cf

#pragma once

#include "combat/SpecialShotType.h"
#include "platform/scene/Component.h"

namespace cf {

/// A choice on the special turret screen; the first press of any of them starts play.
class SpecialTurretButton : public Component {
public:
    explicit SpecialTurretButton(SpecialShotType specialShotType = SpecialShotType::None)
        : specialShotType_(specialShotType) {}

    /// Whether a press is still accepted.
    bool Active() const { return active_; }
    void SetActive(bool active) { active_ = active; }
    SpecialShotType GetSpecialShotType() const { return specialShotType_; }

    /// The button's press.
    void ActivateThis();

private:
    bool active_ = true;
    SpecialShotType specialShotType_;
};

}  // namespace cf

#pragma once

#include "arena/GameplayPlayerReference.h"
#include "platform/scene/Component.h"

namespace cf {

/// What the arena needs of a turret standing on it: whose it is, and a way to stop it when the
/// level is won.
class ArenaTurret : public Component {
public:
    /// The owner; none until the turret's first frame.
    virtual const PlayerReferencePtr& GameplayPlayerReference() const = 0;
    virtual void StopShooting() = 0;
};

}  // namespace cf

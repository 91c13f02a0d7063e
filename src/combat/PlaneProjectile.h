#pragma once

#include "arena/GameplayPlayerReference.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace cf {

class CubeGameplayManager;
class MeshRenderer;
class TrailRenderer;
class TurretController;

/// Authored values of a plane.
struct PlaneSettings {
    float movementSpeedPerSecond = 50.0f;
};

/// Parts of a plane's tree.
struct PlaneParts {
    Ref<MeshRenderer> rend;
    Ref<TrailRenderer> trail;
};

/// Flies straight along its forward axis and paints a small disc where it dives below the
/// ground, then is gone.
class PlaneProjectile : public Component {
public:
    /// Largest random turn, in degrees, about each axis when launched.
    static constexpr float kMaxScatter = 5.0f;
    static constexpr float kPaintSize = 0.25f;

    explicit PlaneProjectile(PlaneSettings settings = {}, PlaneParts parts = {});

    /// Aims at `targetTurret` with a little scatter and takes `playerReference`'s bullet colour.
    void LaunchThis(TurretController& targetTurret, const PlayerReferencePtr& playerReference);

    TurretController* TargetTurret() const;
    const PlayerReferencePtr& PlayerReference() const { return playerReference_; }

protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    PlaneSettings settings_;
    PlaneParts parts_;
    Ref<CubeGameplayManager> cubeGameplayManager_;
    Ref<TurretController> targetTurret_;
    PlayerReferencePtr playerReference_;
};

}  // namespace cf

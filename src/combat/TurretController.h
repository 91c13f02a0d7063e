#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "arena/ArenaTurret.h"
#include "arena/GameplayPlayerReference.h"
#include "combat/SpecialShotType.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Template.h"

namespace cf {

class Animator;
class CubeNumberDetail;
class GameObject;
class GraphicsController;
class Image;
class Projectile;
class ScriptableTurretUpgrade;
class ShootableTarget;

/// Authored values of a turret template.
struct TurretSettings {
    /// What the turret shoots (a template carrying a `Projectile`); its name ends the pool tag.
    Template projectileReference;
    /// Spin of the turning part, degrees per second.
    float rotationSpeed = 90.0f;
    /// Seconds between shots at speed level 0, and at the speed upgrade's maximum level.
    float baseShotDelay = 0.6f;
    float minShotDelay = 0.2f;
    /// Colour of the charge display outside and during a power shot.
    glm::vec4 powerShotDeactiveColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 powerShotActiveColor{1.0f, 0.78f, 0.2f, 1.0f};
    /// Paint the ground around the turret when its entrance animation ends.
    bool doExplodeOnLanding = true;
    /// A fresh projectile for every shot instead of one from the pool; never reused.
    bool forceNoResourceManagerForProjectiles = false;
    /// Whether the main muzzle's shots build up charge.
    bool canProjectileContributeToSpecialPower = true;
    /// Level upgrades that drive the firing interval and the charge gain.
    std::shared_ptr<ScriptableTurretUpgrade> speedUpgrade;
    std::shared_ptr<ScriptableTurretUpgrade> chargeUpgrade;
};

/// Parts of the turret's own tree, wired by its template.
struct TurretParts {
    /// Recoloured with the owner's colours.
    Ref<GraphicsController> graphicsController;
    /// The main muzzle: shots start at its position along its forward axis.
    Ref<GameObject> fireTransform;
    /// Further muzzles; one fires only while its object is active. Their shots never charge.
    std::vector<Ref<GameObject>> extraFireTransforms;
    /// Gets the trigger "Shoot" at every shot.
    Ref<Animator> anim;
    /// Shows the charge as its fill.
    Ref<Image> powerShotFillImage;
    /// The part that spins.
    Ref<GameObject> turretRotationalTransform;
    /// Holder of the charge display, laid flat at the first frame.
    Ref<GameObject> feverCanvasParent;
    Ref<GameObject> targetTransform;
};

/// A turret of the human: it spins, fires its projectiles on a schedule set by the speed
/// upgrade, charges from the cubes its main-muzzle shots capture and, once full, fires four
/// times as fast while the charge drains for four seconds.
class TurretController : public ArenaTurret {
public:
    enum class State { Idle = 0, Active = 1 };

    static constexpr float StartingCubeDistance = 1.0f;
    /// Projectiles each turret pool starts with.
    static constexpr int kPoolSize = 10;
    /// The schedule's spread: ±10 degrees.
    static constexpr float kScheduledRandomArc = 20.0f;
    static constexpr float kPowerShotIntervalScale = 0.25f;
    /// Charge lost per second of a power shot.
    static constexpr float kPowerDrainPerSecond = 0.25f;
    /// Charge per captured cube for each charge level above -1.
    static constexpr float kChargePerLevel = 0.02f;
    /// The first shot comes this share of an interval early, so a quarter after the start.
    static constexpr float kFirstShotLead = 0.75f;

    explicit TurretController(TurretSettings settings = {}, TurretParts parts = {});
    ~TurretController() override;

    /// Outside code may subscribe; the turret itself never raises it.
    Event<ShootableTarget*, const PlayerReferencePtr&> OnReferenceChanged;

    /// Makes `reference` the owner: colours, pool tag, and a pool for that tag once the
    /// turret has started, so its shots keep coming after a colour change.
    void ActivateThis(const PlayerReferencePtr& reference);
    /// Handler of the arena's player-detail notification.
    void DetailChanged(CubeNumberDetail& playerDetail);
    /// One shot from the main muzzle and every active extra muzzle.
    void FireProjectile(bool isSuperFire, float randomArc);
    /// A pooled (or, when forced, fresh) projectile at `position`; nullptr when none comes.
    Projectile* SpawnProjectile(glm::vec3 position);
    /// Credit for one cube captured by one of this turret's charging projectiles.
    void IncrementPower();
    void SetPowerShotFill(float fill01, bool isPowerActive);
    void OnSpeedChanged(int level);
    void OnChargeChanged(int level);
    void StopShooting() override;
    /// Paints the ground under a landed turret that has a colour.
    void OnEntranceAnimationCompleted();
    bool OnAnimationEvent(std::string_view name) override;

    /// The owner; none until the first frame.
    const PlayerReferencePtr& GameplayPlayerReference() const override { return owner_; }
    State CurrentState() const { return currentState_; }
    SpecialShotType ThisShotType() const { return thisShotType_; }
    void SetThisShotType(SpecialShotType type) { thisShotType_ = type; }
    /// From now on fires `projectile` as its special shot `type`.
    void ArmSpecialShot(SpecialShotType type, const Template& projectile);
    glm::vec3 StartingForward() const { return startingForward_; }
    GameObject* TargetTransform() const;
    bool IsSpecialShot() const { return isSpecialShot_; }
    int ChargeLevel() const { return chargeLevel_; }
    float DelayPerShot() const { return delayPerShot_; }
    float CurrentCharge() const { return currentCharge_; }
    float LastShotTime() const { return lastShotTime_; }
    const std::string& ResourceManagerTag() const { return resourceManagerTag_; }
    const TurretSettings& Settings() const { return settings_; }
    const TurretParts& Parts() const { return parts_; }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    void RegisterProjectilePool();
    /// Grows this turret's pool to the shots it can have in flight at once: a whole life of
    /// shots at the power shot's rate from every muzzle.
    void ReserveShots();
    /// Fires one projectile from `muzzle`; false when no projectile came.
    bool FireFrom(GameObject& muzzle, float halfArc, bool isExempt);

    TurretSettings settings_;
    TurretParts parts_;
    PlayerReferencePtr owner_;
    State currentState_ = State::Idle;
    SpecialShotType thisShotType_ = SpecialShotType::None;
    glm::vec3 startingForward_{0.0f, 0.0f, 1.0f};
    bool isSpecialShot_ = false;
    int chargeLevel_ = 0;
    float delayPerShot_ = 0.0f;
    float currentCharge_ = 0.0f;
    float lastShotTime_ = 0.0f;
    std::string resourceManagerTag_;
    /// The pool this turret reserved its shots in, and how many.
    std::string reservedTag_;
    int reservedShots_ = 0;
    bool powerShotCurrentlyActive_ = false;
    /// Set by the first frame's pool registration; later colour changes register their own.
    bool registersPools_ = false;
    bool reportedNoPools_ = false;
};

}  // namespace cf

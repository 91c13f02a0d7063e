#pragma once

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "arena/CaptureSource.h"
#include "arena/GameplayPlayerReference.h"
#include "core/IPooledObject.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Template.h"

namespace cf {

class CubeGameplayManager;
class GameObject;
class GameplayCube;
class GraphicsController;
class MeshRenderer;
class ParticleSystem;
class Powerup;
class TrailRenderer;
class TurretController;

/// Authored values of a projectile template.
struct ProjectileSettings {
    /// Also paint a wider patch at every paint contact.
    bool explodeOnHit = false;
    /// The splat effect; one copy is made per projectile and reused at every hit.
    Template splatSystemTemplate;
    /// The streak behind the projectile, a `TrailRenderer` on the template's root. A hit leaves
    /// the streak behind to fade and carries on with a second one, so each projectile builds
    /// two at creation and swaps them instead of making a copy at every hit. Both stand at the
    /// scene's root and the current one follows the projectile, so a swap moves no object.
    Template trailTemplate;
};

/// Parts of the projectile's own tree, wired by its template.
struct ProjectileParts {
    /// Takes the owner's `BulletColor`; optional.
    Ref<MeshRenderer> rend;
    /// Recoloured with the owner; optional.
    Ref<GraphicsController> controller;
};

/// The moving paint brush: flies straight at constant speed, captures for the human every
/// cube it passes over, then bounces, passes on or splats. Pooled: it returns to its pool by
/// deactivating itself.
class Projectile : public Component, public IPooledObject {
public:
    /// Only contacts with objects on this layer reflect a projectile.
    static constexpr int kWallLayer = 9;

    explicit Projectile(ProjectileSettings settings = {}, ProjectileParts parts = {});
    ~Projectile() override;

    void OnObjectSpawn() override;
    /// Per-class constants of the family.
    virtual float ProjectileMovementSpeedPerSecond() const { return 10.0f; }
    virtual float ExtraRadiToCheck() const { return 0.25f; }
    virtual bool UseActualRadiCheck() const { return false; }
    virtual float TotalLifetime() const { return 5.0f; }
    virtual float Damage() const { return 1.0f; }
    virtual int NumBounces() const { return 1; }
    /// Called at every wall contact, before the reflection.
    virtual void OnHitWall() {}
    /// Ends the projectile with a splat and returns it to its pool.
    virtual void OnHit();

    /// Projectiles enabled in the scene right now.
    static int ProjectileCount();

    /// Takes `reference` as the owner and its colours; resets penetration and scale.
    void Initialize(const PlayerReferencePtr& reference);
    /// Sets off along `direction` (none when it is 0.00001 long or shorter).
    void FireThis(glm::vec3 direction, TurretController* firingTurret,
                  bool isExemptedFromPointCalculation);

    /// The direction after a paint bounce: one component negated, X first when it leads.
    static glm::vec3 BounceDirection(glm::vec3 direction);

    const PlayerReferencePtr& Reference() const { return reference_; }
    TurretController* FiringTurret() const;
    bool IsExemptedFromPointCalculation() const { return isExemptedFromPointCalculation_; }
    /// Counts what this shot paints as a piece's, though a turret's shot led to it. Call after
    /// `FireThis`, which clears it.
    void MarkAsPieceShot() { pieceShot_ = true; }
    std::vector<Ref<Powerup>>& PowerupIgnoreList() { return powerupIgnoreList_; }
    int PenetrationValue() const { return penetrationValue_; }
    void SetPenetrationValue(int value) { penetrationValue_ = value; }
    const std::string& ResourceManagedString() const { return resourceManagedString_; }
    void SetResourceManagedString(std::string value) { resourceManagedString_ = std::move(value); }
    const std::string& ResourceManagerTag() const { return resourceManagerTag_; }
    void SetResourceManagerTag(std::string value) { resourceManagerTag_ = std::move(value); }

    glm::vec3 CurrentDirection() const { return currentDirection_; }
    float TotalLife() const { return totalLife_; }
    int NumBounceLeft() const { return numBounce_; }
    bool ExplodeOnHit() const { return settings_.explodeOnHit; }
    GameObject* SplatObject() const;
    /// The trail that follows the projectile now.
    TrailRenderer* Trail() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnContact(const Collision& collision) override;

    /// Leaves the trail behind and plays the splat where the projectile is.
    void Splat();

private:
    static constexpr std::size_t kTrailCount = 2;
    static constexpr std::size_t kCubeCapacity = 64;

    /// Recolours the unowned cubes under the projectile; whether any changed owner.
    bool PaintUnderneath(CubeGameplayManager& arena, const PlayerReferencePtr& human);
    /// Captures one cube that is not the human's, crediting the turret that fired.
    void Paint(GameplayCube& cube);
    void ExplodeAround(CubeGameplayManager& arena, const PlayerReferencePtr& human);
    void HandOverTrail();
    /// Shows or hides the trail that follows the projectile, with the projectile.
    void ShowTrail(bool shown);
    /// Shots a turret fired count as the turret's captures; those a piece made (a launcher's,
    /// a multiplier's copies, a roller) as the piece's.
    CaptureSource Source() const {
        return firingTurret_.Id() && !pieceShot_ ? CaptureSource::Turret : CaptureSource::Piece;
    }

    ProjectileSettings settings_;
    ProjectileParts parts_;
    PlayerReferencePtr reference_;
    Ref<TurretController> firingTurret_;
    bool isExemptedFromPointCalculation_ = false;
    bool pieceShot_ = false;
    std::vector<Ref<Powerup>> powerupIgnoreList_;
    int penetrationValue_ = 0;
    std::string resourceManagedString_;
    std::string resourceManagerTag_;

    Ref<CubeGameplayManager> cubeGameplayManager_;
    Ref<GameObject> splatObject_;
    std::vector<Ref<ParticleSystem>> splatSystems_;
    std::array<Ref<TrailRenderer>, kTrailCount> trails_;
    std::size_t currentTrail_ = 0;
    glm::vec3 currentDirection_{0.0f};
    glm::vec3 startingScale_{1.0f};
    float totalLife_ = 0.0f;
    int numBounce_ = 0;
    std::vector<GameplayCube*> cubes_;
    /// Grid places of the cubes under the projectile.
    std::vector<std::uint32_t> places_;
};

}  // namespace cf

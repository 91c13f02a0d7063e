#pragma once

#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "combat/TurretController.h"
#include "platform/scene/Template.h"

namespace cf {

struct AnimatorController;

/// Layer of pooled projectiles; they never collide with one another.
inline constexpr int kProjectileLayer = 8;

enum class ProjectileKind { Plain, Bouncy, FatRoller };

/// Authored look of a projectile, its trail and its splat.
struct ProjectileLook {
    std::string name = "Bullet";
    float radius = 0.15f;
    float trailTime = 0.35f;
    float trailWidth = 0.2f;
    int splatBurst = 14;
    float splatSpeed = 3.0f;
    float splatLifetime = 0.4f;
    float splatSize = 0.14f;
    /// Shown until a colour is given; the owner's `BulletColor` replaces it.
    glm::vec4 neutralColor{0.9f, 0.9f, 0.9f, 1.0f};
};

/// Authored look of a turret.
struct TurretLook {
    std::string name = "Turret";
    float baseRadius = 0.45f;
    float baseHeight = 0.35f;
    float headSize = 0.5f;
    float barrelLength = 0.55f;
    float barrelRadius = 0.11f;
    /// Muzzles beside the main one, spread evenly to either side.
    int extraMuzzles = 0;
    /// Degrees between neighbouring muzzles.
    float muzzleSpread = 30.0f;
    /// Seconds of the entrance that ends in "OnEntranceAnimationCompleted".
    float entranceSeconds = 0.6f;
    glm::vec4 neutralColor{0.75f, 0.75f, 0.78f, 1.0f};
};

/// Authored look of a peg.
struct PegLook {
    float radius = 0.6f;
    float thickness = 0.08f;
    glm::vec4 bodyColor{0.55f, 0.57f, 0.6f, 1.0f};
    glm::vec4 highlightColor{1.0f, 1.0f, 1.0f, 0.8f};
    /// World size of the waiting turret's picture over the peg.
    float pictureSize = 1.1f;
};

/// The turret's controller: "Entrance" (ends in "OnEntranceAnimationCompleted"), a looping
/// "Idle", and a short "Shoot" recoil on the trigger "Shoot".
std::shared_ptr<const AnimatorController> MakeTurretAnimatorController(float entranceSeconds);
/// The peg's controller: "Idle" and a looping "Selectable" while the bool "Active" is true.
std::shared_ptr<const AnimatorController> MakePegAnimatorController();

/// The streak behind a projectile: a trail on the template's root.
Template MakeTrailTemplate(const ProjectileLook& look);
/// A one-shot burst that returns itself to inactive when its particles are gone.
Template MakeSplatTemplate(const ProjectileLook& look);
/// A sphere on `kProjectileLayer` with a solid collider for wall contacts, its trail and splat.
Template MakeProjectileTemplate(const ProjectileLook& look, ProjectileKind kind,
                                bool explodeOnHit = false);

/// A turret: base cylinder, spinning head, a barrel per muzzle and a flat charge display.
/// `settings.projectileReference` is what it shoots.
Template MakeTurretTemplate(const TurretLook& look, TurretSettings settings);
/// The stock turrets: one barrel with plain shots; the twin, whose pair of barrels flanks the
/// centre one; and the bouncy shooter.
TurretLook BasicTurretLook();
TurretLook TwinTurretLook();
TurretLook BouncyTurretLook();

/// A peg disc on layer 6 under the key "Peg_{index}", with a highlight shown while selectable.
Template MakePegTemplate(const PegLook& look, int index);

}  // namespace cf

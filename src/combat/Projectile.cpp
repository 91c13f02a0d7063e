#include "combat/Projectile.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "arena/CubeGameplayManager.h"
#include "arena/CubeNumberDetail.h"
#include "arena/GameplayCube.h"
#include "arena/GraphicsController.h"
#include "combat/GameplayReflectionHelper.h"
#include "combat/TurretController.h"
#include "core/ProcessState.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collision.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/GameObject.h"

namespace cf {

namespace {
constexpr std::size_t kIgnoreListCapacity = 8;
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

/// The rotation whose forward axis is `forward`; straight up or down keeps `fallback`.
glm::quat LookAlong(glm::vec3 forward, glm::quat fallback) {
    // For a unit vector the cross product's length is the sine of its angle to the up axis. Near
    // zero the two are parallel and no sideways axis can be derived, so the look rotation would be
    // undefined.
    if (glm::length(glm::cross(forward, kUp)) <= GameplayReflectionHelper::kMinLength) {
        return fallback;
    }
    return glm::quatLookAtLH(forward, kUp);
}
}  // namespace

Projectile::Projectile(ProjectileSettings settings, ProjectileParts parts)
    : settings_(std::move(settings)), parts_(std::move(parts)) {
    powerupIgnoreList_.reserve(kIgnoreListCapacity);
    cubes_.reserve(kCubeCapacity);
    places_.reserve(kCubeCapacity);
}

Projectile::~Projectile() = default;

int Projectile::ProjectileCount() {
    return Process().liveProjectiles;
}

TurretController* Projectile::FiringTurret() const {
    return firingTurret_.Get();
}

GameObject* Projectile::SplatObject() const {
    return splatObject_.Get();
}

TrailRenderer* Projectile::Trail() const {
    return trails_[currentTrail_].Get();
}

void Projectile::OnCreate() {
    GameObject& self = GetGameObject();
    startingScale_ = GetTransform().LocalScale();
    Engine& engine = Engine::Current();
    if (!settings_.splatSystemTemplate.IsEmpty()) {
        GameObject& splat =
            engine.Instantiate(settings_.splatSystemTemplate, GetTransform().Position(),
                               GetTransform().Rotation(), nullptr, self.GetScene());
        std::vector<ParticleSystem*> systems;
        splat.GetComponentsInChildren(systems, true);
        splatSystems_.assign(systems.begin(), systems.end());
        splat.SetActive(false);
        splatObject_ = &splat;
    }
    if (!settings_.trailTemplate.IsEmpty()) {
        for (Ref<TrailRenderer>& trail : trails_) {
            GameObject& object =
                engine.Instantiate(settings_.trailTemplate, GetTransform().Position(),
                                   glm::quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr, self.GetScene());
            trail = object.GetComponent<TrailRenderer>();
        }
        if (TrailRenderer* spare = trails_[1].Get()) {
            spare->GetGameObject().SetActive(false);
        }
        if (TrailRenderer* current = trails_[0].Get()) {
            current->Follow(&self);
            current->GetGameObject().SetActive(self.ActiveInHierarchy());
        }
    }
}

void Projectile::OnEnable() {
    ++Process().liveProjectiles;
    numBounce_ = NumBounces();
    if (!cubeGameplayManager_) {
        cubeGameplayManager_ = CubeGameplayManager::Instance();
    }
    ShowTrail(true);
}

void Projectile::OnDisable() {
    powerupIgnoreList_.clear();
    --Process().liveProjectiles;
    ShowTrail(false);
}

void Projectile::ShowTrail(bool shown) {
    TrailRenderer* trail = Trail();
    if (trail == nullptr || trail->Follows() != &GetGameObject()) {
        return;
    }
    GameObject& object = trail->GetGameObject();
    if (!object.IsPendingDestroy() && object.ActiveSelf() != shown) {
        object.SetActive(shown);
    }
}

void Projectile::OnDestroy() {
    // A roller is destroyed in the frame it splats: a splat still playing and a streak left
    // behind finish on their own and then go.
    if (GameObject* splat = splatObject_.Get()) {
        ParticleSystem* system = splat->GetComponent<ParticleSystem>();
        if (splat->ActiveInHierarchy() && system != nullptr && system->IsAlive()) {
            system->stopAction = StopAction::Destroy;
        } else {
            Destroy(splat);
        }
    }
    for (const Ref<TrailRenderer>& trail : trails_) {
        if (TrailRenderer* t = trail.Get()) {
            if (t->Follows() == &GetGameObject()) {
                t->Follow(nullptr);
                t->GetTransform().SetPosition(GetTransform().Position());
            }
            t->autoDestruct = true;
        }
    }
}

void Projectile::OnObjectSpawn() {
    totalLife_ = 0.0f;
    if (TrailRenderer* trail = Trail()) {
        // ResourceManager moves the object before calling this, so clearing here also drops any
        // streak drawn from the old position to the new one.
        trail->Clear();
    }
}

void Projectile::Initialize(const PlayerReferencePtr& reference) {
    reference_ = reference;
    if (reference_) {
        if (MeshRenderer* rend = parts_.rend.Get()) {
            rend->SetSharedMaterial(reference_->BulletColor());
        }
        if (GraphicsController* controller = parts_.controller.Get()) {
            controller->ColorizeThis(*reference_);
        }
    }
    penetrationValue_ = 0;
    // Returns to the scale recorded in OnCreate, so a change made during one flight does not carry
    // into the next.
    GetTransform().SetLocalScale(startingScale_);
    if (reference_) {
        // Both trails, so the one taken over at a hit is already in colour.
        for (const Ref<TrailRenderer>& trail : trails_) {
            if (trail) {
                trail->SetSharedMaterial(reference_->BulletColor());
            }
        }
    }
}

void Projectile::FireThis(glm::vec3 direction, TurretController* firingTurret,
                          bool isExemptedFromPointCalculation) {
    firingTurret_ = firingTurret;
    pieceShot_ = false;
    isExemptedFromPointCalculation_ = isExemptedFromPointCalculation;
    currentDirection_ = GameplayReflectionHelper::Normalize(direction);
    if (currentDirection_ != glm::vec3(0.0f)) {
        GetTransform().SetRotation(LookAlong(currentDirection_, GetTransform().Rotation()));
    }
}

glm::vec3 Projectile::BounceDirection(glm::vec3 direction) {
    // Exactly one component flips: (0.8, 0, 0.6) becomes (-0.8, 0, 0.6), while (0.3, 0, 0.95)
    // becomes (0.3, 0, -0.95). The last branch covers the directions that neither test catches.
    if (direction.x > 0.5f) {
        direction.x = -direction.x;
    } else if (direction.z > 0.5f || direction.z < -0.5f) {
        direction.z = -direction.z;
    } else {
        direction.x = -direction.x;
    }
    return GameplayReflectionHelper::Normalize(direction);
}

void Projectile::OnUpdate() {
    totalLife_ += Engine::Current().GetTime().DeltaTime();
    if (totalLife_ > TotalLifetime()) {
        OnHit();
    }
}

void Projectile::OnFixedUpdate() {
    Transform& transform = GetTransform();
    const float step = Engine::Current().GetTime().FixedDeltaTime();
    // At the default speed of 10 and a step of 0.02 seconds this advances 0.2 units. The move
    // comes first, so painting uses the new position.
    transform.SetPosition(transform.Position() +
                          currentDirection_ * ProjectileMovementSpeedPerSecond() * step);

    CubeGameplayManager* arena = cubeGameplayManager_.Get();
    if (arena == nullptr || arena->PlayerDetail() == nullptr) {
        return;
    }
    const PlayerReferencePtr& human = arena->PlayerDetail()->GameplayPlayerReference();
    // Only a step that recoloured a cube counts as a contact. Flying over cubes the human already
    // holds costs neither a bounce nor penetration.
    if (!PaintUnderneath(*arena, human)) {
        return;
    }
    if (settings_.explodeOnHit) {
        ExplodeAround(*arena, human);
    }
    // One bounce and a penetration of 2 give four contacts: the first bounces, the next two pass
    // on and the fourth splats.
    if (numBounce_ >= 1) {
        --numBounce_;
        currentDirection_ = BounceDirection(currentDirection_);
    } else if (penetrationValue_ > 0) {
        --penetrationValue_;
    } else {
        OnHit();
    }
}

bool Projectile::PaintUnderneath(CubeGameplayManager& arena, const PlayerReferencePtr& human) {
    const glm::vec3 position = GetTransform().Position();
    if (UseActualRadiCheck()) {
        const glm::vec3 ground(position.x, 0.0f, position.z);
        arena.GetCubesOfDistance(ground, ExtraRadiToCheck(), cubes_);
        if (cubes_.empty() || arena.HasSomeoneWon()) {
            return false;
        }
        bool recoloured = false;
        for (GameplayCube* cube : cubes_) {
            if (cube != nullptr && cube->GameplayPlayerReference() != human) {
                Paint(*cube);
                recoloured = true;
            }
        }
        return recoloured;
    }
    // Most steps pass over cubes that are the human's already: the grid's copy of the owners
    // tells them without reading a cube.
    const CubeGrid& grid = arena.Grid();
    places_.clear();
    const bool inGrid =
        grid.VisitCubesAtPosition(position, ExtraRadiToCheck(), [&](std::uint32_t place) {
            if (grid.OwnerAt(place) != human.get()) {
                places_.push_back(place);
            }
        });
    if (!inGrid || places_.empty() || arena.HasSomeoneWon()) {
        return false;
    }
    bool recoloured = false;
    for (const std::uint32_t place : places_) {
        // A capture earlier in this list may have handed this one over already.
        if (grid.OwnerAt(place) != human.get()) {
            Paint(*grid.CubeAt(place));
            recoloured = true;
        }
    }
    return recoloured;
}

void Projectile::Paint(GameplayCube& cube) {
    if (!isExemptedFromPointCalculation_) {
        if (TurretController* turret = firingTurret_.Get()) {
            turret->IncrementPower();
        }
    }
    cube.ColorizeThis(true, Source());
}

void Projectile::ExplodeAround(CubeGameplayManager& arena, const PlayerReferencePtr& human) {
    const CubeGrid& grid = arena.Grid();
    places_.clear();
    grid.VisitCubesAtPosition(GetTransform().Position(), 2.0f * ExtraRadiToCheck(),
                              [this](std::uint32_t place) { places_.push_back(place); });
    for (const std::uint32_t place : places_) {
        if (grid.OwnerAt(place) != human.get()) {
            grid.CubeAt(place)->ColorizeThis(true, Source());
        }
    }
}

void Projectile::OnContact(const Collision& collision) {
    if (collision.other == nullptr || collision.other->Layer() != kWallLayer ||
        collision.contacts.empty()) {
        return;
    }
    OnHitWall();
    glm::vec3 normal = collision.contacts.front().normal;
    // Dropping the vertical part keeps a wall from deflecting the flight up or down. For example,
    // (0.6, 0, 0.8) against the normal (-1, 0, 0) becomes (-0.6, 0, 0.8). Wall reflections leave
    // the bounce count alone.
    normal.y = 0.0f;
    currentDirection_ = GameplayReflectionHelper::Normalize(
        currentDirection_ - 2.0f * glm::dot(currentDirection_, normal) * normal);
}

void Projectile::OnHit() {
    // The trail is a child of this object, so it must be detached before the deactivation or the
    // streak would vanish with the projectile.
    Splat();
    GetGameObject().SetActive(false);
}

void Projectile::Splat() {
    HandOverTrail();
    if (GameObject* splat = splatObject_.Get()) {
        const Transform& transform = GetTransform();
        splat->SetActive(true);
        splat->GetTransform().SetPosition(transform.Position());
        splat->GetTransform().SetRotation(
            LookAlong(transform.Forward(), splat->GetTransform().Rotation()));
        // Without an owner or an owner's material the splat plays in white.
        const glm::vec4 colour = reference_ && reference_->BulletColor()
                                     ? reference_->BulletColor()->MainColor()
                                     : glm::vec4(1.0f);
        for (const Ref<ParticleSystem>& system : splatSystems_) {
            if (system) {
                system->startColor = colour;
                // The list already holds the systems of the whole splat tree, so each is played
                // without its children to avoid starting them twice.
                system->Play(false);
            }
        }
    }
}

void Projectile::HandOverTrail() {
    TrailRenderer* leaving = trails_[currentTrail_].Get();
    const std::size_t next = (currentTrail_ + 1) % kTrailCount;
    TrailRenderer* taking = trails_[next].Get();
    if (leaving == nullptr || taking == nullptr) {
        return;
    }
    // The streak stays where it was drawn and fades; it is taken back at a later hit.
    leaving->Follow(nullptr);
    leaving->GetTransform().SetPosition(GetTransform().Position());
    taking->Follow(&GetGameObject());
    taking->Clear();
    currentTrail_ = next;
    ShowTrail(GetGameObject().ActiveInHierarchy());
}

}  // namespace cf

#include "combat/TurretController.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <random>

#include "arena/CubeGameplayManager.h"
#include "arena/CubeNumberDetail.h"
#include "arena/GraphicsController.h"
#include "combat/GameplayReflectionHelper.h"
#include "combat/Projectile.h"
#include "combat/ResourceManager.h"
#include "combat/SpecialShotLoadout.h"
#include "core/ProcessState.h"
#include "economy/ScriptableTurretUpgrade.h"
#include "feedback/AudioManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Image.h"

namespace cf {

namespace {
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kWorldX{1.0f, 0.0f, 0.0f};
constexpr float kFlatDisplayAngle = 90.0f;

// A missing upgrade and one with nothing stored both give level 0.
int StoredLevel(const std::shared_ptr<ScriptableTurretUpgrade>& upgrade) {
    return upgrade ? Engine::Current().Settings().GetInt(upgrade->UpgradeString(), 0) : 0;
}
}  // namespace

TurretController::TurretController(TurretSettings settings, TurretParts parts)
    : settings_(std::move(settings)), parts_(std::move(parts)) {}

TurretController::~TurretController() = default;

GameObject* TurretController::TargetTransform() const {
    return parts_.targetTransform.Get();
}

void TurretController::OnStart() {
    // A turret placed after the level's special shot was chosen fires it too. Most levels have
    // no loadout, and the level's own turrets all start at once: none of them searches for it.
    if (const SpecialShotLoadout* loadout = SpecialShotLoadout::Registered()) {
        // Done before the owner is followed below, so that the pool tag built in ActivateThis
        // already names the special projectile.
        if (const Template* projectile = loadout->ChosenProjectile()) {
            thisShotType_ = loadout->Chosen();
            settings_.projectileReference = *projectile;
        }
    }
    CubeGameplayManager* arena = CubeGameplayManager::Instance();
    if (arena != nullptr) {
        Keep(
            arena->FollowPlayerDetail([this](CubeNumberDetail& detail) { DetailChanged(detail); }));
    } else {
        LogError("Turret '" + GetGameObject().Name() +
                 "' found no arena: it has no owner and will not fire");
    }

    startingForward_ = GetTransform().Forward();
    SetPowerShotFill(0.0f, false);
    currentState_ = State::Active;
    if (GameObject* display = parts_.feverCanvasParent.Get()) {
        display->GetTransform().SetRotation(
            glm::angleAxis(glm::radians(kFlatDisplayAngle), kWorldX));
    }

    if (!settings_.speedUpgrade || !settings_.chargeUpgrade) {
        LogError("Turret '" + GetGameObject().Name() +
                 "': " + (!settings_.speedUpgrade ? "speedUpgrade" : "chargeUpgrade") +
                 " is not set; it stays at level 0");
    }
    if (settings_.speedUpgrade) {
        Keep(settings_.speedUpgrade->OnLevelChanged().Subscribe(
            [this](int level) { OnSpeedChanged(level); }));
    }
    // Sets delayPerShot_ from the stored level; the pool size and the first shot time worked out
    // below both depend on it.
    OnSpeedChanged(StoredLevel(settings_.speedUpgrade));
    chargeLevel_ = StoredLevel(settings_.chargeUpgrade);
    if (settings_.chargeUpgrade) {
        Keep(settings_.chargeUpgrade->OnLevelChanged().Subscribe(
            [this](int level) { OnChargeChanged(level); }));
    }

    // Up to here ActivateThis and ReserveShots leave the pools alone, so the first registration
    // sees the final projectile, owner and delay.
    registersPools_ = true;
    RegisterProjectilePool();
    if (CubeGameplayManager* field = CubeGameplayManager::Instance()) {
        field->AddTurret(*this);
    }
    // Backdates the last shot to shorten the first wait: a lead of 0.5, for example, would leave
    // half an interval.
    lastShotTime_ = Engine::Current().GetTime().TimeSinceStart() - kFirstShotLead * delayPerShot_;
}

// Without an owner the tag is cleared, which stops pool registration, and FireProjectile does
// nothing until an owner comes.
void TurretController::ActivateThis(const PlayerReferencePtr& reference) {
    owner_ = reference;
    if (!owner_) {
        resourceManagerTag_.clear();
        return;
    }
    if (GraphicsController* graphics = parts_.graphicsController.Get()) {
        graphics->ColorizeThis(*owner_);
    }
    // Turrets whose owner string and projectile name both match use the same tag.
    resourceManagerTag_ = owner_->ProjectileResourceString() + settings_.projectileReference.Name();
    // The first frame registers the first pool; a new colour needs a pool of its own, or
    // every later shot would find none.
    if (registersPools_) {
        RegisterProjectilePool();
    }
}

void TurretController::ArmSpecialShot(SpecialShotType type, const Template& projectile) {
    thisShotType_ = type;
    settings_.projectileReference = projectile;
    // The pool tag follows the projectile, so the new shots get a pool of their own.
    const PlayerReferencePtr owner = owner_;
    // A copy is passed because ActivateThis assigns to owner_ while its parameter is a reference.
    ActivateThis(owner);
}

void TurretController::DetailChanged(CubeNumberDetail& playerDetail) {
    ActivateThis(playerDetail.GameplayPlayerReference());
}

void TurretController::RegisterProjectilePool() {
    ResourceManager* resources = ResourceManager::Instance();
    if (resources == nullptr) {
        // This runs again at each owner change, so the error is logged once per turret, and not at
        // all when projectiles are instantiated directly.
        if (!reportedNoPools_ && !settings_.forceNoResourceManagerForProjectiles) {
            reportedNoPools_ = true;
            LogError("Turret '" + GetGameObject().Name() +
                     "' found no ResourceManager: its shots are skipped");
        }
        return;
    }
    // An empty tag means no owner yet; ActivateThis comes back here when one is set.
    if (resourceManagerTag_.empty()) {
        return;
    }
    std::vector<GameObject*> created;
    resources->AddPool(resourceManagerTag_, settings_.projectileReference, kPoolSize, created);
    for (GameObject* object : created) {
        if (Projectile* projectile = object->GetComponent<Projectile>()) {
            projectile->Initialize(owner_);
        }
    }
    ReserveShots();
}

void TurretController::ReserveShots() {
    ResourceManager* resources = ResourceManager::Instance();
    if (!registersPools_ || resources == nullptr || resourceManagerTag_.empty() ||
        delayPerShot_ <= 0.0f || !resources->HasPool(resourceManagerTag_)) {
        return;
    }
    const std::vector<GameObject*> pooled = resources->GetObjectReferenceList(resourceManagerTag_);
    const Projectile* sample =
        pooled.empty() ? nullptr : pooled.front()->GetComponent<Projectile>();
    if (sample == nullptr) {
        return;
    }
    const float interval = delayPerShot_ * kPowerShotIntervalScale;
    const int muzzles = 1 + static_cast<int>(parts_.extraFireTransforms.size());
    const int needed =
        muzzles * (static_cast<int>(std::ceil(sample->TotalLifetime() / interval)) + 1);
    if (reservedTag_ != resourceManagerTag_) {
        reservedTag_ = resourceManagerTag_;
        reservedShots_ = 0;
    }
    if (needed <= reservedShots_) {
        return;
    }
    resources->Reserve(resourceManagerTag_, needed - reservedShots_);
    reservedShots_ = needed;
}

// Moves the delay in a straight line from baseShotDelay at level 0 to minShotDelay at the top
// level. Level 2 of 4 gives t = 0.5, so a base of 1.0 and a minimum of 0.4 give 0.7 seconds.
void TurretController::OnSpeedChanged(int level) {
    const int maxLevel = settings_.speedUpgrade ? settings_.speedUpgrade->MaxLevel() : 0;
    float t = 0.0f;
    if (maxLevel > 0) {
        t = std::clamp(static_cast<float>(level) / static_cast<float>(maxLevel), 0.0f, 1.0f);
    } else if (level > 0) {
        // With no known top level, any level above 0 counts as fully upgraded.
        t = 1.0f;
    }
    delayPerShot_ =
        settings_.baseShotDelay + (settings_.minShotDelay - settings_.baseShotDelay) * t;
    // A shorter delay puts more shots in the air at once, so the pool may have to grow.
    ReserveShots();
}

void TurretController::OnChargeChanged(int level) {
    chargeLevel_ = level;
}

// Ends scheduled fire alone; the turret goes on spinning and a running power shot goes on
// draining.
void TurretController::StopShooting() {
    currentState_ = State::Idle;
}

void TurretController::OnUpdate() {
    GameObject* spinning = parts_.turretRotationalTransform.Get();
    if (spinning == nullptr) {
        return;
    }
    Transform& transform = spinning->GetTransform();
    const float degrees = settings_.rotationSpeed * Engine::Current().GetTime().DeltaTime();
    // The step is multiplied on the right, so the part turns about its own up axis, whatever its
    // tilt.
    transform.SetLocalRotation(transform.LocalRotation() *
                               glm::angleAxis(glm::radians(degrees), kUp));
}

void TurretController::OnLateUpdate() {
    const Time& time = Engine::Current().GetTime();
    const float now = time.TimeSinceStart();
    const float scale = isSpecialShot_ ? kPowerShotIntervalScale : 1.0f;
    // lastShotTime_ moves on even if FireProjectile had no owner to fire for, so a turret gaining
    // one waits out the current interval.
    if (currentState_ == State::Active && now > lastShotTime_ + delayPerShot_ * scale) {
        FireProjectile(false, kScheduledRandomArc);
        lastShotTime_ = now;
    }
    if (isSpecialShot_) {
        // A full charge of 1 lasts 1 / kPowerDrainPerSecond seconds of game time. The last step
        // can end slightly below 0; SetPowerShotFill clamps what it shows.
        currentCharge_ -= kPowerDrainPerSecond * time.DeltaTime();
        if (currentCharge_ <= 0.0f) {
            isSpecialShot_ = false;
        }
        SetPowerShotFill(currentCharge_, isSpecialShot_);
    }
}

// Fires one volley: the main muzzle and each active extra muzzle, every shot with its own random
// angle. Trigger and sound are given once per volley, before it is known whether a projectile can
// be had.
void TurretController::FireProjectile(bool isSuperFire, float randomArc) {
    if (!owner_) {
        return;
    }
    if (Animator* animator = parts_.anim.Get()) {
        animator->SetTrigger("Shoot");
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->AddSoundToQueue("Shoot");
    }
    // The distribution in FireFrom needs its lower bound first, so the sign is dropped: an arc of
    // 10 or -10 spreads from -5 to 5.
    const float halfArc = std::abs(randomArc * 0.5f);
    if (GameObject* muzzle = parts_.fireTransform.Get()) {
        FireFrom(*muzzle, halfArc, isSuperFire || !settings_.canProjectileContributeToSpecialPower);
    }
    for (const Ref<GameObject>& extra : parts_.extraFireTransforms) {
        GameObject* muzzle = extra.Get();
        if (muzzle != nullptr && muzzle->ActiveInHierarchy()) {
            // Shots from extra muzzles are always exempt, so at most one shot of a volley is not.
            FireFrom(*muzzle, halfArc, true);
        }
    }
}

bool TurretController::FireFrom(GameObject& muzzle, float halfArc, bool isExempt) {
    const Transform& transform = muzzle.GetTransform();
    Projectile* projectile = SpawnProjectile(transform.Position());
    if (projectile == nullptr) {
        return false;
    }
    // Sets the owner at every shot and before FireThis, since a pooled projectile may have been
    // prepared for another owner under the same object.
    projectile->Initialize(owner_);
    std::uniform_real_distribution<float> spread(-halfArc, halfArc);
    const float angle = spread(Process().random);
    projectile->FireThis(GameplayReflectionHelper::RotateAboutUp(transform.Forward(), angle), this,
                         isExempt);
    return true;
}

// Returns null when there is no ResourceManager, the pool hands out nothing or the object carries
// no Projectile; FireFrom then skips that shot.
Projectile* TurretController::SpawnProjectile(glm::vec3 position) {
    if (settings_.forceNoResourceManagerForProjectiles) {
        GameObject& fresh = Engine::Current().Instantiate(settings_.projectileReference, position);
        return fresh.GetComponent<Projectile>();
    }
    ResourceManager* resources = ResourceManager::Instance();
    if (resources == nullptr) {
        return nullptr;
    }
    GameObject* object = resources->SpawnFromPool(resourceManagerTag_, position);
    return object != nullptr ? object->GetComponent<Projectile>() : nullptr;
}

// Adds one step of charge and starts the power shot when it is full. Calls during a power shot are
// ignored, so it cannot be prolonged.
void TurretController::IncrementPower() {
    if (isSpecialShot_) {
        return;
    }
    // Level 0 still adds one kChargePerLevel; level 3 adds four.
    const float c = currentCharge_ + static_cast<float>(chargeLevel_ + 1) * kChargePerLevel;
    if (c < 0.0f) {
        currentCharge_ = 0.0f;
        SetPowerShotFill(0.0f, false);
        return;
    }
    // Charge above 1 is cut off, so each power shot starts from the same full bar.
    currentCharge_ = std::min(c, 1.0f);
    if (currentCharge_ >= 1.0f) {
        isSpecialShot_ = true;
        SetPowerShotFill(currentCharge_, true);
    } else {
        SetPowerShotFill(currentCharge_, false);
    }
}

// The fill is written at each call, the colour just when the active state flips. The new state is
// stored even without an image.
void TurretController::SetPowerShotFill(float fill01, bool isPowerActive) {
    Image* image = parts_.powerShotFillImage.Get();
    if (image != nullptr) {
        image->SetFillAmount(std::clamp(fill01, 0.0f, 1.0f));
    }
    if (isPowerActive == powerShotCurrentlyActive_) {
        return;
    }
    powerShotCurrentlyActive_ = isPowerActive;
    if (image != nullptr) {
        image->color =
            isPowerActive ? settings_.powerShotActiveColor : settings_.powerShotDeactiveColor;
    }
}

// Needs a real owner as well as the setting, since a turret with none or the empty one has nothing
// to capture for.
void TurretController::OnEntranceAnimationCompleted() {
    if (!owner_ || owner_->Id() == cf::GameplayPlayerReference::kEmptyId ||
        !settings_.doExplodeOnLanding) {
        return;
    }
    if (CubeGameplayManager* arena = CubeGameplayManager::Instance()) {
        // The size is the length of the whole scale vector, not one axis: a scale of (1, 1, 1)
        // gives about 1.73.
        arena->ExplodeGround(GetTransform().Position(), glm::length(GetTransform().LossyScale()),
                             false, false, CaptureSource::Turret);
    }
}

// Returns true just for the event handled here, and false for other names.
bool TurretController::OnAnimationEvent(std::string_view name) {
    if (name == "OnEntranceAnimationCompleted") {
        OnEntranceAnimationCompleted();
        return true;
    }
    return false;
}

}  // namespace cf

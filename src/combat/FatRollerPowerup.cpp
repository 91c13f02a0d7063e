#include "combat/FatRollerPowerup.h"

#include "combat/Projectile.h"
#include "feedback/AudioManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

namespace cf {

FatRollerPowerup::FatRollerPowerup(FatRollerPowerupSettings settings, PowerupParts parts)
    : Powerup(settings.powerup, std::move(parts)),
      fatRollerTemplate_(std::move(settings.fatRollerTemplate)) {}

bool FatRollerPowerup::TryTriggerThis(Projectile& projectile) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->AddSoundToQueue("Powerup");
    }
    Engine& engine = Engine::Current();
    // Built first where the recipe puts it, to keep the template's own height.
    engine.BeginBuild();
    GameObject& object = engine.Instantiate(fatRollerTemplate_, nullptr);
    const Transform& from = projectile.GetTransform();
    const glm::vec3 at = from.Position();
    object.GetTransform().SetPosition(glm::vec3(at.x, object.GetTransform().Position().y, at.z));
    object.GetTransform().SetRotation(from.Rotation());
    engine.EndBuild();
    Projectile* roller = object.GetComponent<Projectile>();
    if (roller == nullptr) {
        LogError("FatRollerPowerup '" + GetGameObject().Name() + "': template '" +
                 fatRollerTemplate_.Name() + "' carries no roller");
        Destroy(&object);
        return true;
    }
    roller->Initialize(projectile.Reference());
    roller->FireThis(from.Forward(), projectile.FiringTurret(), true);
    roller->MarkAsPieceShot();
    return true;
}

}  // namespace cf

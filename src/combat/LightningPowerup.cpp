#include "combat/LightningPowerup.h"

#include <vector>

#include "arena/CubeGameplayManager.h"
#include "arena/GameplayCube.h"
#include "combat/MiscUtility.h"
#include "feedback/AudioManager.h"
#include "platform/scene/Transform.h"

namespace cf {

LightningPowerup::LightningPowerup(PowerupSettings settings, PowerupParts parts)
    : Powerup(settings, std::move(parts)) {}

bool LightningPowerup::TryTriggerThis(Projectile& /*projectile*/) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->AddSoundToQueue("Powerup");
    }
    CubeGameplayManager* arena = CubeGameplayManager::Instance();
    if (arena == nullptr) {
        return true;
    }
    std::vector<GameplayCube*> unowned;
    for (GameplayCube* cube : arena->AllCubes()) {
        const PlayerReferencePtr& owner =
            cube != nullptr ? cube->GameplayPlayerReference() : nullptr;
        if (cube != nullptr && (!owner || owner->IsEmpty())) {
            unowned.push_back(cube);
        }
    }
    MiscUtility::Shuffle(unowned);
    for (std::size_t i = 0; i < unowned.size() && i < static_cast<std::size_t>(kStrikes); ++i) {
        arena->ExplodeGround(unowned[i]->GetTransform().Position(), kStrikeSize, false, false);
    }
    return true;
}

}  // namespace cf

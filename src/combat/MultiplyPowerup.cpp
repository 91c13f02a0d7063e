#include "combat/MultiplyPowerup.h"

#include <glm/geometric.hpp>
#include <random>

#include "combat/GameplayReflectionHelper.h"
#include "combat/Projectile.h"
#include "core/ProcessState.h"
#include "platform/scene/Animator.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"

namespace cf {

MultiplyPowerup::MultiplyPowerup(MultiplySettings settings, MultiplyParts parts)
    : Powerup(settings.powerup, std::move(parts.powerup)),
      multiplyValue_(settings.multiplyValue),
      displayText_(parts.displayText),
      hitAnim_(parts.hitAnim) {}

std::string MultiplyPowerup::DisplayString(int multiplyValue) {
    // A char, not a one-letter string: GCC 12 warns falsely (-Wrestrict) on the string.
    return 'x' + std::to_string(multiplyValue);
}

Text* MultiplyPowerup::DisplayText() const {
    return displayText_.Get();
}

glm::vec3 MultiplyPowerup::RandomHorizontalOffset() {
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    glm::vec3 point;
    // Redrawing points outside the unit ball keeps the cube's corners from favouring diagonal
    // directions. (0.9, 0.9, 0) has squared length 1.62 and is redrawn; (0.3, 0.5, 0.4) is kept,
    // flattens to (0.3, 0, 0.4) and normalizes to (0.6, 0, 0.8).
    do {
        point = glm::vec3(unit(Process().random), unit(Process().random), unit(Process().random));
    } while (glm::dot(point, point) > 1.0f);
    point.y = 0.0f;
    return GameplayReflectionHelper::Normalize(point);
}

bool MultiplyPowerup::TryTriggerThis(Projectile& projectile) {
    if (Projectile::ProjectileCount() > kMaxProjectiles) {
        return false;
    }
    const PlayerReferencePtr owner = projectile.Reference();
    const Transform& from = projectile.GetTransform();
    const glm::vec3 forward = from.Forward();
    for (int i = 0; i < multiplyValue_; ++i) {
        const glm::vec3 offset = RandomHorizontalOffset();
        if (Animator* animator = hitAnim_.Get()) {
            animator->SetTrigger("Bloop");
        }
        if (!owner) {
            continue;
        }
        Projectile* copy = SpawnProjectile(*owner, from.Position() + offset);
        if (copy == nullptr) {
            continue;
        }
        copy->Initialize(owner);
        copy->FireThis(forward, projectile.FiringTurret(), true);
        copy->MarkAsPieceShot();
        std::vector<Ref<Powerup>>& ignored = copy->PowerupIgnoreList();
        const std::vector<Ref<Powerup>>& inherited = projectile.PowerupIgnoreList();
        ignored.insert(ignored.end(), inherited.begin(), inherited.end());
        ignored.push_back(this);
    }
    return true;
}

}  // namespace cf

#pragma once

#include <map>
#include <optional>

#include "combat/SpecialShotType.h"
#include "core/SceneSingleton.h"
#include "platform/scene/Component.h"
#include "platform/scene/Template.h"

namespace cf {

/// Every this many levels (counting the tutorial as the first) start with a special shot
/// to choose.
inline constexpr int kSpecialShotEvery = 5;

/// Whether the level numbered `number` (the tutorial being 1) offers a special shot: every
/// fifth, the tutorial never.
inline bool LevelOffersSpecialShot(int number, bool tutorial) {
    return !tutorial && number % kSpecialShotEvery == 0;
}

/// The special shot chosen for a level: every turret of the level, those placed later too,
/// fires the chosen shot's projectile instead of its own.
class SpecialShotLoadout : public Component, public SceneSingleton<SpecialShotLoadout> {
public:
    explicit SpecialShotLoadout(std::map<SpecialShotType, Template> projectiles = {})
        : projectiles_(std::move(projectiles)) {}

    /// Arms every turret with `type`'s projectile; a type without one changes nothing.
    void Choose(SpecialShotType type);
    SpecialShotType Chosen() const { return chosen_; }
    /// The chosen projectile, if a special shot was chosen.
    const Template* ChosenProjectile() const;

protected:
    void OnCreate() override;

private:
    std::map<SpecialShotType, Template> projectiles_;
    SpecialShotType chosen_ = SpecialShotType::None;
};

}  // namespace cf

#pragma once

#include <map>

#include "combat/SpecialShotType.h"
#include "platform/scene/Template.h"
#include "platform/ui/Text.h"

namespace cf {

class Engine;

/// The special shot's projectiles, each named apart so that its pool is its own.
std::map<SpecialShotType, Template> MakeSpecialProjectiles();

/// A line under the HUD naming the level's special shot once it is chosen; hidden until then.
Text& MakeSpecialShotBadge(Engine& engine);

}  // namespace cf

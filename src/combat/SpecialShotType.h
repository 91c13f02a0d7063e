#pragma once

#include <string_view>

namespace cf {

/// A special shot: once chosen for a level, what every turret of it fires (None: its own shot).
enum class SpecialShotType { None = 0, Shotgun = 1, Triple = 2, Sniper = 3 };

/// The name of a special shot in the dump and on the HUD: what the turrets then fire.
std::string_view SpecialShotName(SpecialShotType type);

}  // namespace cf

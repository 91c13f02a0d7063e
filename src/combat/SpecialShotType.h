#pragma once

namespace cf {

/// A special shot: once chosen for a level, what every turret of it fires (None: its own shot).
enum class SpecialShotType { None = 0, Shotgun = 1, Triple = 2, Sniper = 3 };

}  // namespace cf

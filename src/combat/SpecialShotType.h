#pragma once

namespace cf {

/// A turret's special shot kind; no kind changes how a turret fires.
enum class SpecialShotType { None = 0, Shotgun = 1, Triple = 2, Sniper = 3 };

}  // namespace cf

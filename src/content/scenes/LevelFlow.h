#pragma once

#include <string_view>

#include "combat/SpecialShotType.h"

namespace cf {

class GameManager;
class UICanvasManager;
struct LevelData;

/// Every this many levels (counting the tutorial as the first) start with a special shot
/// to choose.
inline constexpr int kSpecialShotEvery = 5;

/// The name of a special shot in the dump and on the HUD: what the turrets then fire.
std::string_view SpecialShotName(SpecialShotType type);

/// Wires the steps around a level's play: the pre-game screen with its boosts before play
/// (after the tutorial), the special shot choice on every fifth level, and, at the win, the
/// world map's bookkeeping and the end of the level's boosts.
void WireLevelFlow(const LevelData& level, GameManager& game, UICanvasManager& screens);

}  // namespace cf

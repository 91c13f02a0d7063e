#pragma once

namespace cf {

class Engine;
struct LevelData;

/// What shoots and is shot: the projectile and coin pools, the pegs with their manager, the
/// level's authored turrets and its pieces (listed in a `PieceRoster`).
void BuildLevelCombat(Engine& engine, const LevelData& level);

}  // namespace cf

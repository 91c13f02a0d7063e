#pragma once

#include "arena/CubeGameplayManager.h"

namespace cf {

class Engine;
struct LevelData;

/// The arena's settings from the level's data: its cell size and upgrade sets.
ArenaSettings ArenaSettingsOf(const LevelData& level);

/// The camera rig framing the whole field, walls and plinth included, below the HUD.
void BuildLevelCamera(Engine& engine, const LevelData& level);

/// The arena: a cube for every cell of the layout that is not a hole, under the arena's
/// component, which stands in the middle of the field (where the victory wave starts).
CubeGameplayManager& BuildArena(Engine& engine, const LevelData& level, ArenaSettings settings);

/// What the field stands in: the ground touches are cast against, the walls that turn shots
/// back and the plinth under the cubes.
void BuildArenaBounds(Engine& engine, const LevelData& level);

}  // namespace cf

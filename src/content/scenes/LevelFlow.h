#pragma once

namespace cf {

class Engine;
class GameManager;
class UICanvasManager;
struct LevelData;

/// Wires the steps around a level's play: the pre-game screen with its boosts before play
/// (after the tutorial), the special shot choice on every fifth level, the pieces' first-time tips
/// and, at the win, the world map's bookkeeping and the end of the level's boosts.
void WireLevelFlow(Engine& engine, const LevelData& level, GameManager& game,
                   UICanvasManager& screens);

}  // namespace cf

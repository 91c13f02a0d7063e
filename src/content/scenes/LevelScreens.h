#pragma once

namespace cf {

class Engine;
class UICanvasManager;
struct LevelData;

/// The level's screens under their manager: the stack's screens, the currency display and the
/// settings overlay beside it, the tap feedback, the save notice and, on the tutorial, its
/// hand and hint. The success screen knows the level's reward and, on a level of a region,
/// leaves for the world map.
UICanvasManager& BuildLevelScreens(Engine& engine, const LevelData& level);

}  // namespace cf

#pragma once

namespace cf {

class Scene;
struct LevelData;

/// Builds a level scene from its data: camera, game flow, the arena of cubes with its
/// surface and walls, colours, touch painting and the screens.
void BuildLevelScene(Scene& scene, const LevelData& level);

}  // namespace cf

#pragma once

#include <glm/vec3.hpp>

#include "content/data/LevelData.h"

namespace cf {

/// How a level's cells stand in the world, shared by the parts of its scene.
namespace level_geometry {

// Cubes stand this tall; a captured one sinks most of the way, leaving its top in view.
inline constexpr float kCubeHeight = 2.0f;
// How far a captured cube's top sinks below the unowned cubes' tops.
inline constexpr float kCaptureSink = 1.5f;
// Depth below the cubes' tops of the plinth's foot, under the sunk cubes' bottoms.
inline constexpr float kPlinthFoot = kCubeHeight + kCaptureSink + 0.1f;
inline constexpr float kWallHeight = 0.6f;

/// The field's extent on the ground, cell edges included.
struct Footprint {
    float minX = 0.0f;
    float maxX = 0.0f;
    float minZ = 0.0f;
    float maxZ = 0.0f;
};

/// The centre of a layout cell on the ground.
inline glm::vec3 CellCentre(const LevelData& level, int column, int row) {
    // Row 0 is the far edge, so z grows towards the top of the screen.
    return {static_cast<float>(column) * level.cellSize, 0.0f,
            static_cast<float>(level.rows - 1 - row) * level.cellSize};
}

inline Footprint FootprintOf(const LevelData& level) {
    return {-0.5f * level.cellSize, (static_cast<float>(level.columns) - 0.5f) * level.cellSize,
            -0.5f * level.cellSize, (static_cast<float>(level.rows) - 0.5f) * level.cellSize};
}

}  // namespace level_geometry
}  // namespace cf

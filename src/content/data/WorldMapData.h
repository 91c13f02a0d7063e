#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "content/data/ContentProblem.h"

namespace cf {

/// One region of the world map as its data file describes it.
struct WorldMapRegionData {
    std::string name;
    /// Colour number of the rival that holds the region until the player takes it.
    int rival = 1;
    /// Centre of the region's tile on the map, in tiles.
    glm::vec2 at{0.0f};
    /// Level scene names fought for this region, in play order; winning the last takes it.
    std::vector<std::string> levels;
};

/// The regions of the world map, in map order.
struct WorldMapData {
    std::vector<WorldMapRegionData> regions;

    /// The region a level belongs to, or -1.
    int RegionOfLevel(const std::string& level) const;
};

/// Reads the world-map file. Every name in `levels` must belong to exactly one region and
/// every rival must be one of `colorKeys`; false after adding to `problems` everything wrong,
/// each naming the file, the key and what is wrong.
bool ReadWorldMapData(const std::string& path, const std::vector<std::string>& levels,
                      const std::vector<int>& colorKeys, WorldMapData& out,
                      ContentProblems& problems);
/// The same, with every problem's text, one a line, in `error`.
bool LoadWorldMapData(const std::string& path, const std::vector<std::string>& levels,
                      const std::vector<int>& colorKeys, WorldMapData& out, std::string& error);

}  // namespace cf

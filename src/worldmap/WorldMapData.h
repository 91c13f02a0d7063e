#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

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

}  // namespace cf

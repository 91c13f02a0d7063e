#include "worldmap/WorldMapData.h"

#include <algorithm>

namespace cf {

int WorldMapData::RegionOfLevel(const std::string& level) const {
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const auto& names = regions[i].levels;
        if (std::find(names.begin(), names.end(), level) != names.end()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace cf

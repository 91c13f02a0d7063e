#include "content/WorldMapData.h"

#include <algorithm>
#include <set>

#include "content/ContentFile.h"

namespace cf {

// Returns the first region that lists the level. A map that passed `ReadWorldMapData` lists each
// level once, so the order of the search doesn't matter there.
int WorldMapData::RegionOfLevel(const std::string& level) const {
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const auto& names = regions[i].levels;
        if (std::find(names.begin(), names.end(), level) != names.end()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool LoadWorldMapData(const std::string& path, const std::vector<std::string>& levels,
                      const std::vector<int>& colorKeys, WorldMapData& out, std::string& error) {
    auto json = ReadJsonFile(path, error);
    if (!json) {
        return false;
    }
    ContentReader read(path, error);
    auto list = json->find("regions");
    if (list == json->end() || !list->is_array() || list->empty()) {
        read.Fail("regions", "must list at least one region");
        return false;
    }
    WorldMapData map;
    std::set<std::string> names;
    std::set<std::string> placed;
    for (std::size_t i = 0; i < list->size() && read.Ok(); ++i) {
        const nlohmann::json& r = (*list)[i];
        const std::string where = "regions[" + std::to_string(i) + "]";
        if (!r.is_object()) {
            read.Fail(where, "must be an object with \"name\", \"rival\", \"at\" and \"levels\"");
            break;
        }
        WorldMapRegionData region;
        region.name = read.String(r, "name", "");
        region.rival = read.Int(r, "rival", region.rival);
        if (read.Ok() && region.name.empty()) {
            read.Fail(where + ".name", "every region needs a name");
        } else if (read.Ok() && !names.insert(region.name).second) {
            read.Fail(where + ".name", "region name '" + region.name + "' is used twice");
        } else if (read.Ok() &&
                   std::find(colorKeys.begin(), colorKeys.end(), region.rival) == colorKeys.end()) {
            read.Fail(where + ".rival",
                      "no colour number " + std::to_string(region.rival) + " in colors.json");
        }
        auto at = r.find("at");
        if (read.Ok() && (at == r.end() || !at->is_array() || at->size() != 2 ||
                          !(*at)[0].is_number() || !(*at)[1].is_number())) {
            read.Fail(where + ".at", "needs [x, z], the tile's place on the map");
        } else if (read.Ok()) {
            region.at = {(*at)[0].get<float>(), (*at)[1].get<float>()};
        }
        auto regionLevels = r.find("levels");
        if (read.Ok() &&
            (regionLevels == r.end() || !regionLevels->is_array() || regionLevels->empty())) {
            read.Fail(where + ".levels", "must list the level names fought for the region");
        }
        for (std::size_t k = 0; read.Ok() && k < regionLevels->size(); ++k) {
            const nlohmann::json& level = (*regionLevels)[k];
            const std::string name = level.is_string() ? level.get<std::string>() : level.dump();
            if (!level.is_string() ||
                std::find(levels.begin(), levels.end(), name) == levels.end()) {
                read.Fail(where + ".levels", "'" + name + "' is no level name of game.json");
            } else if (!placed.insert(name).second) {
                read.Fail(where + ".levels", "level '" + name + "' belongs to two regions");
            } else {
                region.levels.push_back(name);
            }
        }
        map.regions.push_back(std::move(region));
    }
    for (const std::string& level : levels) {
        if (read.Ok() && placed.count(level) == 0) {
            read.Fail("regions", "level '" + level + "' belongs to no region");
        }
    }
    if (!read.Ok()) {
        return false;
    }
    out = std::move(map);
    return true;
}

}  // namespace cf

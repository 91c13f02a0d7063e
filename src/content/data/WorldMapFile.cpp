#include "content/data/WorldMapFile.h"

#include <algorithm>
#include <set>

#include "content/data/ContentFile.h"

namespace cf {

bool ReadWorldMapData(const std::string& path, const std::vector<std::string>& levels,
                      const std::vector<int>& colorKeys, WorldMapData& out,
                      ContentProblems& problems) {
    auto json = ReadJsonFile(path, problems);
    if (!json) {
        return false;
    }
    ContentReader read(path, problems);
    auto list = json->find("regions");
    if (list == json->end() || !list->is_array() || list->empty()) {
        read.Fail("regions", "must list at least one region");
        return false;
    }
    WorldMapData map;
    std::set<std::string> names;
    std::set<std::string> placed;
    // Each region is checked whole, so that one read names the problems of every region.
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& r = (*list)[i];
        const std::string where = "regions[" + std::to_string(i) + "]";
        if (!r.is_object()) {
            read.Fail(where, "must be an object with \"name\", \"rival\", \"at\" and \"levels\"");
            continue;
        }
        ContentReader::Scope scope(read, where);
        WorldMapRegionData region;
        region.name = read.String(r, "name", "");
        region.rival = read.Int(r, "rival", region.rival);
        if (region.name.empty()) {
            read.Fail("name", "every region needs a name");
        } else if (!names.insert(region.name).second) {
            read.Fail("name", "region name '" + region.name + "' is used twice");
        }
        if (std::find(colorKeys.begin(), colorKeys.end(), region.rival) == colorKeys.end()) {
            read.Fail("rival",
                      "no colour number " + std::to_string(region.rival) + " in colors.json");
        }
        auto at = r.find("at");
        if (at == r.end() || !at->is_array() || at->size() != 2 || !(*at)[0].is_number() ||
            !(*at)[1].is_number()) {
            read.Fail("at", "needs [x, z], the tile's place on the map");
        } else {
            region.at = {(*at)[0].get<float>(), (*at)[1].get<float>()};
        }
        auto regionLevels = r.find("levels");
        if (regionLevels == r.end() || !regionLevels->is_array() || regionLevels->empty()) {
            read.Fail("levels", "must list the level names fought for the region");
        } else {
            for (const nlohmann::json& level : *regionLevels) {
                const std::string name =
                    level.is_string() ? level.get<std::string>() : level.dump();
                if (!level.is_string() ||
                    std::find(levels.begin(), levels.end(), name) == levels.end()) {
                    read.Fail("levels", "'" + name + "' is no level name of game.json");
                } else if (!placed.insert(name).second) {
                    read.Fail("levels", "level '" + name + "' belongs to two regions");
                } else {
                    region.levels.push_back(name);
                }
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

bool LoadWorldMapData(const std::string& path, const std::vector<std::string>& levels,
                      const std::vector<int>& colorKeys, WorldMapData& out, std::string& error) {
    ContentProblems problems;
    if (!ReadWorldMapData(path, levels, colorKeys, out, problems)) {
        error = ProblemsText(problems);
        return false;
    }
    return true;
}

}  // namespace cf

#include "content/data/WorldMapFile.h"

#include <algorithm>
#include <map>
#include <set>

#include "content/data/ContentFile.h"
#include "content/data/ContentKeys.h"

namespace cf {
namespace {

/// A region's levels: each a level of the list, in no other region, listed in play order
/// (the region is taken when its last-listed level is won, so that must be its last to play).
void ReadRegionLevels(ContentReader& read, const nlohmann::json& region,
                      const std::map<std::string, std::size_t>& playOrder,
                      std::set<std::string>& placed, WorldMapRegionData& out) {
    auto list = region.find("levels");
    if (list == region.end() || !list->is_array() || list->empty()) {
        read.Fail("levels", "must list the level names fought for the region");
        return;
    }
    for (std::size_t k = 0; k < list->size(); ++k) {
        const nlohmann::json& level = (*list)[k];
        const std::string where = "levels[" + std::to_string(k) + "]";
        const std::string name = level.is_string() ? level.get<std::string>() : level.dump();
        const auto at = playOrder.find(name);
        if (!level.is_string() || at == playOrder.end()) {
            read.Fail(where, "'" + name + "' is no level name of game.json");
        } else if (!placed.insert(name).second) {
            read.Fail(where, "level '" + name + "' belongs to two regions");
        } else {
            if (!out.levels.empty() && at->second < playOrder.at(out.levels.back())) {
                read.Fail(where, "'" + name + "' plays before '" + out.levels.back() +
                                     "' (game.json's order): list a region's levels in "
                                     "play order");
            }
            out.levels.push_back(name);
        }
    }
}

}  // namespace

bool ReadWorldMapData(const std::string& path, const std::vector<std::string>& levels,
                      const std::vector<int>& colorKeys, WorldMapData& out,
                      ContentProblems& problems) {
    auto json = ReadJsonFile(path, problems);
    if (!json) {
        return false;
    }
    ContentReader read(path, problems);
    read.CheckKeys(*json, content_keys::kWorldMap);
    const nlohmann::json* list = read.List(*json, "regions", limits::kRegions, true);
    if (list == nullptr) {
        return false;
    }
    std::map<std::string, std::size_t> playOrder;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        playOrder.emplace(levels[i], i);
    }
    WorldMapData map;
    std::set<std::string> names;
    std::set<std::string> placed;
    // Each region is checked whole, so that one read names the problems of every region.
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& r = (*list)[i];
        ContentReader::Scope scope(read, "regions[" + std::to_string(i) + "]");
        if (!r.is_object()) {
            read.Fail("", "must be an object with \"name\", \"rival\", \"at\" and \"levels\"");
            continue;
        }
        read.CheckKeys(r, content_keys::kRegion);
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
        if (at == r.end() || !at->is_array() || at->size() != 2) {
            read.Fail("at", "needs [x, z], the tile's place on the map");
        } else {
            region.at = {read.AsFloat((*at)[0], "at[0]", limits::kMapTile).value_or(0.0f),
                         read.AsFloat((*at)[1], "at[1]", limits::kMapTile).value_or(0.0f)};
        }
        ReadRegionLevels(read, r, playOrder, placed, region);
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

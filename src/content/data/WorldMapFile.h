#pragma once

#include <string>
#include <vector>

#include "content/data/ContentProblem.h"
#include "worldmap/WorldMapData.h"

namespace cf {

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

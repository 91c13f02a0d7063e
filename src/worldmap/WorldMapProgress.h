#pragma once

#include <string>
#include <vector>

#include "core/BootSettings.h"
#include "worldmap/WorldMapData.h"

namespace cf {

class PlayerReferenceRegistry;

/// Who holds each region of the world map, as the settings store remembers it: a region is
/// the player's once the last of its levels is won, and the rival's until then.
class WorldMapProgress {
public:
    WorldMapProgress() = delete;

    static bool IsTaken(const WorldMapRegionData& region);
    /// The rival's colour number, or the first other of `colours` when the player plays the
    /// rival's.
    static int RivalOf(const WorldMapRegionData& region, const PlayerReferenceRegistry& colours);
    /// The colour number holding the region: the player's once taken, else its rival's.
    static int OwnerOf(const WorldMapRegionData& region, const PlayerReferenceRegistry& colours);
    static bool AllTaken(const WorldMapData& map);
    /// A won level takes its region when it is the region's last.
    static void RecordWin(const WorldMapData& map, const std::string& level);
    /// The region just taken and not yet shown, or -1.
    static int PendingCapture(const WorldMapData& map);
    static void ClearPendingCapture();
    /// The region of the level the boot picks next, or -1: none while the tutorial, which
    /// belongs to no region, is still to be won.
    static int CurrentRegion(const WorldMapData& map, const BootSettings& boot);
    /// How many of the region's levels are won: all once it is taken; for the current region
    /// those before the next level (they play in order); none for the others.
    static int LevelsWon(const WorldMapData& map, int region, const BootSettings& boot);
    /// Every region back to its rival, for a new campaign.
    static void Reset(const WorldMapData& map);
};

}  // namespace cf

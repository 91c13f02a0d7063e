#include "worldmap/WorldMapProgress.h"

#include <algorithm>

#include "arena/PlayerReferenceRegistry.h"
#include "core/GameManager.h"
#include "core/SettingsKeys.h"
#include "platform/engine/Engine.h"

namespace cf {
namespace {

std::string WonKey(const WorldMapRegionData& region) {
    return keys::RegionWon(region.name);
}

SettingsStore& Store() {
    return Engine::Current().Settings();
}

}  // namespace

bool WorldMapProgress::IsTaken(const WorldMapRegionData& region) {
    return ReadStoredFlag(Store(), WonKey(region), false);
}

int WorldMapProgress::OwnerOf(const WorldMapRegionData& region,
                              const PlayerReferenceRegistry& colours) {
    return IsTaken(region) ? GameManager::PlayerColor() : RivalOf(region, colours);
}

int WorldMapProgress::RivalOf(const WorldMapRegionData& region,
                              const PlayerReferenceRegistry& colours) {
    const int player = GameManager::PlayerColor();
    if (region.rival != player) {
        return region.rival;
    }
    for (const auto& [key, colour] : colours.Entries()) {
        if (key != player) {
            return key;
        }
    }
    return region.rival;
}

bool WorldMapProgress::AllTaken(const WorldMapData& map) {
    for (const WorldMapRegionData& region : map.regions) {
        if (!IsTaken(region)) {
            return false;
        }
    }
    return !map.regions.empty();
}

void WorldMapProgress::RecordWin(const WorldMapData& map, const std::string& level) {
    const int index = map.RegionOfLevel(level);
    if (index < 0) {
        return;
    }
    const WorldMapRegionData& region = map.regions[static_cast<std::size_t>(index)];
    if (region.levels.back() != level || IsTaken(region)) {
        return;
    }
    WriteStoredFlag(Store(), WonKey(region), true);
    Store().SetInt(keys::kWorldMapCapture, index);
}

int WorldMapProgress::PendingCapture(const WorldMapData& map) {
    const int index = Store().GetInt(keys::kWorldMapCapture, -1);
    return index >= 0 && index < static_cast<int>(map.regions.size()) ? index : -1;
}

void WorldMapProgress::ClearPendingCapture() {
    Store().DeleteKey(keys::kWorldMapCapture);
}

int WorldMapProgress::CurrentRegion(const WorldMapData& map, const BootSettings& boot) {
    if (boot.AllGameLevels.empty() ||
        (boot.doesGameHaveTutorialScene && !GameManager::HasDoneTutorial())) {
        return -1;
    }
    const std::size_t next = boot.PlayIndex(GameManager::TotalLevelsPlayed());
    return map.RegionOfLevel(boot.AllGameLevels[next].SceneName);
}

int WorldMapProgress::LevelsWon(const WorldMapData& map, int region, const BootSettings& boot) {
    if (region < 0 || region >= static_cast<int>(map.regions.size())) {
        return 0;
    }
    const WorldMapRegionData& data = map.regions[static_cast<std::size_t>(region)];
    if (IsTaken(data)) {
        return static_cast<int>(data.levels.size());
    }
    if (CurrentRegion(map, boot) != region) {
        return 0;
    }
    const std::string& next =
        boot.AllGameLevels[boot.PlayIndex(GameManager::TotalLevelsPlayed())].SceneName;
    const auto it = std::find(data.levels.begin(), data.levels.end(), next);
    return static_cast<int>(it - data.levels.begin());
}

void WorldMapProgress::Reset(const WorldMapData& map) {
    for (const WorldMapRegionData& region : map.regions) {
        Store().DeleteKey(WonKey(region));
    }
    ClearPendingCapture();
}

}  // namespace cf

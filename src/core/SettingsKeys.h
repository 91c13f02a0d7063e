#pragma once

#include <string>
#include <string_view>

#include "platform/store/SettingsStore.h"

namespace cf {

/// Every settings-store key the game uses, in one place so that a reader and a writer cannot
/// drift apart. An upgrade's level is stored under its own `UpgradeString`.
namespace keys {
inline constexpr std::string_view kVolumeEnabled = "VolumeEnabled";
inline constexpr std::string_view kMusicEnabled = "MusicEnabled";
inline constexpr std::string_view kMovementEnabled = "MovementEnabled";
inline constexpr std::string_view kHapticEnabled = "HapticEnabled";
/// Owned cubes carry their colour's symbol; absent means off.
inline constexpr std::string_view kPatterns = "Patterns";
inline constexpr std::string_view kGameWorldOn = "GameWorldOn";
inline constexpr std::string_view kGameStageOn = "GameStageOn";
inline constexpr std::string_view kTotalLevelsPlayed = "TotalLevelsPlayed";
inline constexpr std::string_view kPlayerColor = "PlayerColor";
inline constexpr std::string_view kHasPlayerSelectedColor = "HasPlayerSelectedColor";
inline constexpr std::string_view kDoneTutorial = "DoneTutorial";
inline constexpr std::string_view kUpgradeOn = "UpgradeOn";
inline constexpr std::string_view kCash = "Cash";
inline constexpr std::string_view kGem = "Gem";
/// The region a win has just taken, shown being filled when the map opens next.
inline constexpr std::string_view kWorldMapCapture = "WorldMapCapture";

/// `prefix` followed by `name`: the keys stored once per peg, boost or region.
inline std::string Joined(std::string_view prefix, std::string_view name) {
    std::string key(prefix);
    key += name;
    return key;
}

/// The turret standing on peg `index` of its arena.
inline std::string Peg(int index) {
    return Joined("Peg_", std::to_string(index));
}

/// The flag of a boost bought for the current level.
inline std::string BoostBought(std::string_view boost) {
    return Joined("Boost_", boost);
}

/// The best stars a level's wins have earned.
inline std::string Stars(std::string_view level) {
    return Joined("Stars_", level);
}

/// The flag of a piece kind whose first-time tip has been shown.
inline std::string TipSeen(std::string_view kind) {
    return Joined("TipSeen_", kind);
}

/// The flag of a region the player holds.
inline std::string RegionWon(std::string_view region) {
    return Joined("RegionWon_", region);
}
}  // namespace keys

/// A stored flag is true only when exactly 1 is stored; `absent` is its value before any write.
inline bool ReadStoredFlag(SettingsStore& store, std::string_view key, bool absent) {
    return store.GetInt(key, absent ? 1 : 0) == 1;
}

inline void WriteStoredFlag(SettingsStore& store, std::string_view key, bool value) {
    store.SetInt(key, value ? 1 : 0);
}

}  // namespace cf

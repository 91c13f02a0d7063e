#pragma once

#include <cstddef>
#include <limits>

namespace cf {

/// An inclusive range of whole numbers a data file may use.
struct IntRange {
    long long min;
    long long max;
};

/// An inclusive range of numbers a data file may use.
struct FloatRange {
    double min;
    double max;
};

inline constexpr IntRange kAnyInt{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
inline constexpr FloatRange kAnyFloat{-std::numeric_limits<float>::max(),
                                      std::numeric_limits<float>::max()};

/// What the game accepts from its data files. The ranges are what a mid-range phone plays at
/// full frame rate and what a designer can still see on its screen; the loader and the
/// validator refuse anything outside them, naming the range.
namespace limits {

/// A data file bigger than this is surely not one we wrote.
inline constexpr std::size_t kFileBytes = 1 << 20;
/// Names, titles and file names.
inline constexpr std::size_t kTextLength = 200;

/// The level files of game.json; an empty list is a game that can never be won.
inline constexpr IntRange kLevels{1, 500};
/// A frame costs what changes, not how many cubes stand; 200 x 200 is still built in a blink.
inline constexpr IntRange kLayoutColumns{1, 200};
inline constexpr IntRange kLayoutRows{1, 200};
/// Metres a cell spans; beyond this the camera no longer frames the arena.
inline constexpr FloatRange kCellSize{0.1, 5.0};
inline constexpr IntRange kTurretsPerLevel{0, 128};
/// Each peg is a collider and a glowing marker; far more than any screen shows.
inline constexpr IntRange kPegsPerLevel{0, 256};
inline constexpr IntRange kPiecesPerLevel{0, 128};
inline constexpr IntRange kUpgradeSets{0, 64};
/// Turrets one offer places, at most one a free peg.
inline constexpr IntRange kTurretsPerOffer{1, 16};
/// Copies a multiplier makes of each projectile: each copy is a live projectile.
inline constexpr IntRange kMultiplierValue{1, 10};
inline constexpr IntRange kPowerCubeHits{1, 1000};
inline constexpr FloatRange kPieceHealth{1.0, 100000.0};
/// Seconds between a launcher's rockets.
inline constexpr FloatRange kRocketInterval{0.25, 600.0};
inline constexpr FloatRange kFacing{-360.0, 360.0};
inline constexpr FloatRange kPieceHeight{0.0, 20.0};
inline constexpr IntRange kReward{0, 1000000};
/// The share of a boost's price added for each stage.
inline constexpr FloatRange kBoostGrowth{0.0, 10.0};
/// Seconds of a level's par time.
inline constexpr FloatRange kPar{1.0, 3600.0};

/// The colour screen shows every colour as one slice.
inline constexpr IntRange kColors{1, 16};
inline constexpr IntRange kColorKey{0, 999};
/// A colour channel.
inline constexpr FloatRange kChannel{0.0, 1.0};
inline constexpr FloatRange kHueShift{-1.0, 1.0};
inline constexpr FloatRange kSatShift{0.0, 4.0};

inline constexpr IntRange kUpgrades{1, 64};
inline constexpr IntRange kUpgradeMaxLevel{1, 1000};
inline constexpr IntRange kGemsEvery{0, 1000};
inline constexpr IntRange kGemReward{0, 100000};

/// The pre-game screen has room for this many boosts.
inline constexpr IntRange kBoosts{0, 64};
inline constexpr IntRange kBoostPrice{0, 1000000};
/// Regions of the world map, and where a tile may stand, in tiles.
inline constexpr IntRange kRegions{1, 500};
inline constexpr FloatRange kMapTile{-1000.0, 1000.0};

/// Scenario scripts: a file is read whole before it runs, a line from standard input as it
/// comes. Waits are bounded so that no script runs for ever.
inline constexpr std::size_t kScriptBytes = 1 << 20;
inline constexpr std::size_t kScriptLineBytes = kScriptBytes;
inline constexpr IntRange kScriptFrames{0, 1000000};
inline constexpr FloatRange kScriptSeconds{0.0, 3600.0};
/// `until` and `until-pressable`: the longest wait a script may give, and the wait without.
inline constexpr FloatRange kScriptWait{0.0, 3600.0};
inline constexpr float kScriptWaitDefault = 600.0f;
/// A screen side in pixels, for `screen` and `--window`.
inline constexpr IntRange kScreenSide{1, 16384};
/// `check-layout`: screen pixels per CSS pixel.
inline constexpr FloatRange kPixelRatio{1.0, 8.0};
/// The command line: frames before a screenshot, levels of a headless autoplay.
inline constexpr IntRange kCommandFrames{1, 1000000};
inline constexpr IntRange kAutoplayLevels{1, 100000};

}  // namespace limits
}  // namespace cf

#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "content/data/PieceKind.h"

/// Every key the data files may hold, object by object. The readers refuse any other key,
/// naming the nearest one listed here, so a key a reader starts to use must be added to its
/// object's list too.
namespace cf::content_keys {

inline constexpr std::string_view kGame[] = {"tutorial", "levels", "gems"};
inline constexpr std::string_view kGems[] = {"every", "amount"};

inline constexpr std::string_view kColors[] = {"neutral", "colors"};
inline constexpr std::string_view kNeutral[] = {"block", "ui"};
inline constexpr std::string_view kColor[] = {"key",      "name", "id",        "hueShift",
                                              "satShift", "main", "block",     "bullet",
                                              "accent",   "ui",   "stateFill", "flag"};

inline constexpr std::string_view kUpgrades[] = {"upgrades"};
inline constexpr std::string_view kUpgrade[] = {"key", "maxLevel", "turret", "title"};

inline constexpr std::string_view kBoosts[] = {"boosts"};
inline constexpr std::string_view kBoost[] = {"key",     "title",    "price",
                                              "upgrade", "currency", "growth"};

inline constexpr std::string_view kWorldMap[] = {"regions"};
inline constexpr std::string_view kRegion[] = {"name", "rival", "at", "levels"};

inline constexpr std::string_view kLevel[] = {"name",   "cellSize",    "layout", "turrets",
                                              "pieces", "upgradeSets", "reward", "par"};
inline constexpr std::string_view kTurret[] = {"template", "at"};
inline constexpr std::string_view kUpgradeSet[] = {"upgrades", "counts"};

/// Keys a piece of any kind may hold.
inline constexpr std::string_view kPiece[] = {"kind", "at", "facing", "height"};

/// A piece key that only some kinds read.
struct PieceField {
    std::string_view key;
    std::span<const PieceKind> kinds;
};

inline constexpr PieceKind kMultipliers[] = {PieceKind::Multiplier, PieceKind::TimedMultiplier};
inline constexpr PieceKind kPowerCubes[] = {PieceKind::PowerCube};
inline constexpr PieceKind kHealthy[] = {PieceKind::Target, PieceKind::LandingAttacker};
inline constexpr PieceKind kLaunchers[] = {PieceKind::RocketLauncher};

inline constexpr PieceField kPieceFields[] = {
    {"value", kMultipliers},
    {"hits", kPowerCubes},
    {"health", kHealthy},
    {"interval", kLaunchers},
};

/// The field of that key, if a kind reads it.
std::optional<PieceField> FindPieceField(std::string_view key);
/// Whether a piece of `kind` may hold `key`.
bool PieceReads(PieceKind kind, std::string_view key);

}  // namespace cf::content_keys

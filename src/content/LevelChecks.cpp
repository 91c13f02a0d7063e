#include "content/LevelChecks.h"

#include <cmath>
#include <cstdio>

#include "economy/UpgradeLibrary.h"

namespace cf {
namespace {

std::string Cell(glm::ivec2 cell) {
    return "[" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + "]";
}

bool Inside(const LevelData& level, glm::ivec2 cell) {
    return cell.x >= 0 && cell.x < level.columns && cell.y >= 0 && cell.y < level.rows;
}

std::string Number(int v) {
    return std::to_string(v);
}

std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

/// `path` is the key inside the file, e.g. "pieces[2].hits".
template <typename T>
void CheckRange(T value, T lo, T hi, const std::string& path, std::vector<std::string>& problems) {
    if (!(value >= lo && value <= hi)) {
        problems.push_back(path + ": must be from " + Number(lo) + " to " + Number(hi) + ", not " +
                           Number(value));
    }
}

void CheckPieceValues(const LevelPiece& piece, const std::string& where,
                      std::vector<std::string>& problems) {
    const PieceOptions& o = piece.options;
    switch (piece.kind) {
        case PieceKind::Multiplier:
        case PieceKind::TimedMultiplier:
            CheckRange(o.multiplyValue, 2, LevelLimits::kMaxMultiply, where + ".value", problems);
            break;
        case PieceKind::PowerCube:
            CheckRange(o.hits, 1, LevelLimits::kMaxHits, where + ".hits", problems);
            break;
        case PieceKind::Target:
        case PieceKind::LandingAttacker:
            CheckRange(o.maxHealth, 1.0f, LevelLimits::kMaxHealth, where + ".health", problems);
            break;
        case PieceKind::RocketLauncher:
            CheckRange(o.rocketInterval, LevelLimits::kMinRocketInterval, 600.0f,
                       where + ".interval", problems);
            break;
        default:
            break;
    }
    if (!std::isfinite(piece.facing)) {
        problems.push_back(where + ".facing: must be a number of degrees");
    }
    CheckRange(piece.height, 0.0f, LevelLimits::kMaxHeight, where + ".height", problems);
}

}  // namespace

void CheckLevel(const LevelData& level, const UpgradeLibrary& upgrades,
                std::vector<std::string>& problems) {
    const std::string file = level.file + ": ";
    for (std::size_t r = 0; r < level.rowLengths.size(); ++r) {
        if (level.rowLengths[r] != level.columns) {
            problems.push_back(file + "layout line " + std::to_string(r + 1) + ": has " +
                               std::to_string(level.rowLengths[r]) + " cells, the widest line " +
                               std::to_string(level.columns) +
                               " (every line needs the same length; pad with .)");
        }
    }
    if (level.columns > LevelLimits::kMaxColumns || level.rows > LevelLimits::kMaxRows) {
        problems.push_back(file + "layout: " + std::to_string(level.columns) + " by " +
                           std::to_string(level.rows) + " cells is over the limit of " +
                           std::to_string(LevelLimits::kMaxColumns) + " by " +
                           std::to_string(LevelLimits::kMaxRows));
    }
    std::vector<std::string> values;
    CheckRange(level.cellSize, LevelLimits::kMinCellSize, LevelLimits::kMaxCellSize, "cellSize",
               values);
    bool anyCube = false;
    for (const auto& row : level.cells) {
        for (const CellKind kind : row) {
            anyCube = anyCube || kind != CellKind::Hole;
        }
    }
    if (!anyCube) {
        problems.push_back(file + "layout: has no cubes, so the level cannot be won");
    }
    for (const LevelTurret& turret : level.turrets) {
        const std::string where = "turrets[" + std::to_string(turret.entry) + "]";
        if (Inside(level, turret.cell) &&
            level.At(turret.cell.x, turret.cell.y) == CellKind::Hole) {
            problems.push_back(file + where + ": at " + Cell(turret.cell) + " is a hole");
        }
        auto upgrade = upgrades.Find(turret.templateName);
        if (upgrade == nullptr) {
            problems.push_back(file + where + ".template: no upgrade named '" +
                               turret.templateName + "' in upgrades.json");
        } else if (!upgrade->IsTurret()) {
            problems.push_back(file + where + ".template: '" + turret.templateName +
                               "' is a level upgrade, not a turret");
        }
    }
    for (const LevelPiece& piece : level.pieces) {
        const std::string where = "pieces[" + std::to_string(piece.entry) + "]";
        if (Inside(level, piece.cell) && level.At(piece.cell.x, piece.cell.y) == CellKind::Hole) {
            problems.push_back(file + where + ": " + std::string(PieceKindName(piece.kind)) +
                               " at " + Cell(piece.cell) + " is on a hole");
        }
        CheckPieceValues(piece, where, values);
    }
    for (const std::string& v : values) {
        problems.push_back(file + v);
    }
    if (level.upgradeSets.empty()) {
        problems.push_back(file + "upgradeSets: needs at least one set for the meter's thresholds");
    }
    for (std::size_t i = 0; i < level.upgradeSets.size(); ++i) {
        for (const std::string& key : level.upgradeSets[i].upgrades) {
            if (upgrades.Find(key) == nullptr) {
                problems.push_back(file + "upgradeSets[" + std::to_string(i) +
                                   "]: no upgrade named '" + key + "' in upgrades.json");
            }
        }
    }
}

}  // namespace cf

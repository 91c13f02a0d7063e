#include "content/data/LevelChecks.h"

#include "economy/UpgradeLibrary.h"

namespace cf {
namespace {

std::string Cell(glm::ivec2 cell) {
    // A char, not a one-letter string: GCC 12 warns falsely (-Wrestrict) on the string.
    return '[' + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ']';
}

bool OnHole(const LevelData& level, glm::ivec2 cell) {
    return cell.x >= 0 && cell.x < level.columns && cell.y >= 0 && cell.y < level.rows &&
           level.At(cell.x, cell.y) == CellKind::Hole;
}

}  // namespace

void CheckLevel(const LevelData& level, const UpgradeLibrary& upgrades, ContentProblems& problems) {
    auto add = [&](std::string path, std::string what) {
        problems.push_back({level.file, std::move(path), std::move(what)});
    };
    for (std::size_t r = 0; r < level.rowLengths.size(); ++r) {
        if (level.rowLengths[r] != level.columns) {
            add("layout line " + std::to_string(r + 1),
                "has " + std::to_string(level.rowLengths[r]) + " cells, the widest line " +
                    std::to_string(level.columns) +
                    " (every line needs the same length; pad with .)");
        }
    }
    for (const LevelTurret& turret : level.turrets) {
        const std::string where = "turrets[" + std::to_string(turret.entry) + "]";
        if (OnHole(level, turret.cell)) {
            add(where, "at " + Cell(turret.cell) + " is a hole");
        }
        auto upgrade = upgrades.Find(turret.templateName);
        if (upgrade == nullptr) {
            add(where + ".template",
                "no upgrade named '" + turret.templateName + "' in upgrades.json");
        } else if (!upgrade->IsTurret()) {
            add(where + ".template",
                "'" + turret.templateName + "' is a level upgrade, not a turret");
        }
    }
    for (const LevelPiece& piece : level.pieces) {
        if (OnHole(level, piece.cell)) {
            add("pieces[" + std::to_string(piece.entry) + "]",
                std::string(PieceKindName(piece.kind)) + " at " + Cell(piece.cell) +
                    " is on a hole");
        }
    }
    if (level.upgradeSets.empty()) {
        add("upgradeSets", "needs at least one set for the meter's thresholds");
    }
    for (std::size_t i = 0; i < level.upgradeSets.size(); ++i) {
        const std::vector<std::string>& keys = level.upgradeSets[i].upgrades;
        for (std::size_t k = 0; k < keys.size(); ++k) {
            if (!keys[k].empty() && upgrades.Find(keys[k]) == nullptr) {
                add("upgradeSets[" + std::to_string(i) + "].upgrades[" + std::to_string(k) + "]",
                    "no upgrade named '" + keys[k] + "' in upgrades.json");
            }
        }
    }
}

}  // namespace cf

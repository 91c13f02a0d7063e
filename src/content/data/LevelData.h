#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "content/data/ContentProblem.h"
#include "content/data/PieceKind.h"
#include "content/data/PieceOptions.h"

namespace cf {

/// What a level file's layout says about one cell.
enum class CellKind { Hole, Cube, Start, Small, Peg };

/// One upgrade set as authored: upgrade keys and how many turrets each slot gives.
struct LevelUpgradeSet {
    std::vector<std::string> upgrades;
    std::vector<int> counts;
};

/// A turret placed in the level by its designer.
struct LevelTurret {
    std::string templateName;
    glm::ivec2 cell{0};
    /// Its place in the file's list, for messages.
    int entry = 0;
};

/// A piece besides turrets placed by the level's designer (powerups, launchers, targets).
struct LevelPiece {
    PieceKind kind = PieceKind::Bomb;
    PieceOptions options;
    glm::ivec2 cell{0};
    /// Heading in degrees about the vertical axis; 0 faces up the screen.
    float facing = 0.0f;
    /// Height above the cubes (planes fly).
    float height = 0.0f;
    /// Its place in the file's list, for messages.
    int entry = 0;
};

/// A level as its data file describes it. Cells are indexed [row][column]; row 0 is the far
/// edge of the arena (the top of the screen).
struct LevelData {
    std::string name;
    std::string file;
    float cellSize = 0.63f;
    int columns = 0;
    int rows = 0;
    std::vector<std::vector<CellKind>> cells;
    /// Cells in each layout line as written, before short lines were padded.
    std::vector<int> rowLengths;
    std::vector<LevelTurret> turrets;
    std::vector<LevelPiece> pieces;
    std::vector<LevelUpgradeSet> upgradeSets;
    /// Cash paid for a win before the success screen's multiplier.
    int reward = 0;
    /// Seconds of play a three-star win takes at most.
    float par = 0.0f;

    CellKind At(int column, int row) const {
        return cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }
};

/// The win reward of a level that names none: it grows with the cubes to paint.
int DefaultReward(int cubeCount);
/// The par time of a level that names none: it grows with the cubes to paint.
float DefaultPar(int cubeCount);

/// Reads a level file; false after adding to `problems` everything wrong in it, each naming
/// the file, the key, JSON path or layout line, and what is wrong. `out` holds what could be
/// read even then (with `file` set once the file parsed), so that further checks can look at
/// the rest of the level.
bool ReadLevelData(const std::string& path, LevelData& out, ContentProblems& problems);
/// The same for a level file already parsed; `path` names it in problems.
bool ReadLevelJson(const std::string& path, const nlohmann::json& json, LevelData& out,
                   ContentProblems& problems);
/// The same, with every problem's text, one a line, in `error`.
bool LoadLevelData(const std::string& path, LevelData& out, std::string& error);

}  // namespace cf

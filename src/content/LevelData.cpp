#include "content/LevelData.h"

#include <algorithm>

#include "content/ContentFile.h"

namespace cf {
namespace {

// False leaves kind as it was, and the caller must not use it then. A space is a hole just like a
// dot.
bool CellFromChar(char c, CellKind& kind) {
    switch (c) {
        case '.':
        case ' ':
            kind = CellKind::Hole;
            return true;
        case '#':
            kind = CellKind::Cube;
            return true;
        case 'S':
            kind = CellKind::Start;
            return true;
        case 'o':
            kind = CellKind::Small;
            return true;
        case 'P':
            kind = CellKind::Peg;
            return true;
        default:
            return false;
    }
}

}  // namespace

// Adding 10 before the whole-number division rounds to the nearest twenty: 70 cubes give 80 / 20 =
// 4 and so 20 cash, 69 give 3 and so 15. Up to 49 cubes the result is the minimum of 10.
int DefaultReward(int cubeCount) {
    // Five cash for every twenty cubes, in steps of five, never below ten.
    return std::max(10, 5 * ((cubeCount + 10) / 20));
}

bool LoadLevelData(const std::string& path, LevelData& out, std::string& error) {
    auto json = ReadJsonFile(path, error);
    if (!json) {
        return false;
    }
    if (!json->is_object()) {
        error = path + ": must be a JSON object with the level's keys";
        return false;
    }
    ContentReader read(path, error);
    LevelData level;
    level.file = path;
    level.name = read.String(*json, "name", "");
    if (level.name.empty()) {
        read.Fail("name", "every level needs a scene name");
    }
    level.cellSize = read.Float(*json, "cellSize", 0.63f);
    if (!(level.cellSize > 0.0f)) {
        read.Fail("cellSize", "must be greater than 0");
    }
    auto layout = json->find("layout");
    if (layout == json->end() || !layout->is_array() || layout->empty()) {
        read.Fail("layout", "must be a list of rows of cells");
    } else {
        for (std::size_t r = 0; r < layout->size(); ++r) {
            const nlohmann::json& row = (*layout)[r];
            const std::string where = "layout line " + std::to_string(r + 1);
            std::vector<CellKind> cells;
            if (!row.is_string()) {
                read.Fail(where, "must be text");
            } else {
                const std::string text = row.get<std::string>();
                for (std::size_t c = 0; c < text.size(); ++c) {
                    CellKind kind = CellKind::Hole;
                    if (!CellFromChar(text[c], kind)) {
                        read.Fail(where, "unknown cell '" + std::string(1, text[c]) +
                                             "' in column " + std::to_string(c + 1) +
                                             " (use # cube, . hole, S start, o small cube, P peg)");
                    }
                    cells.push_back(kind);
                }
            }
            level.rowLengths.push_back(static_cast<int>(cells.size()));
            level.columns = std::max(level.columns, static_cast<int>(cells.size()));
            level.cells.push_back(std::move(cells));
        }
        level.rows = static_cast<int>(level.cells.size());
        // Rectangular cells let the later checks run; the level checks refuse short rows.
        for (auto& row : level.cells) {
            row.resize(static_cast<std::size_t>(level.columns), CellKind::Hole);
        }
    }
    auto cellOf = [&](const nlohmann::json& entry, const std::string& where, const char* needs,
                      glm::ivec2& cell) {
        auto at = entry.is_object() ? entry.find("at") : entry.end();
        if (!entry.is_object() || at == entry.end() || !at->is_array() || at->size() != 2 ||
            !(*at)[0].is_number_integer() || !(*at)[1].is_number_integer()) {
            read.Fail(where, needs);
            return false;
        }
        cell = {(*at)[0].get<int>(), (*at)[1].get<int>()};
        if (cell.x < 0 || cell.x >= level.columns || cell.y < 0 || cell.y >= level.rows) {
            read.Fail(where, "\"at\" [" + std::to_string(cell.x) + ", " + std::to_string(cell.y) +
                                 "] lies outside the layout");
            return false;
        }
        return true;
    };
    if (auto turrets = json->find("turrets"); turrets != json->end()) {
        if (!turrets->is_array()) {
            read.Fail("turrets", "must be a list");
        }
        for (std::size_t i = 0; turrets->is_array() && i < turrets->size(); ++i) {
            const nlohmann::json& t = (*turrets)[i];
            const std::string where = "turrets[" + std::to_string(i) + "]";
            LevelTurret turret;
            if (cellOf(t, where, "needs \"template\" and \"at\": [column, row]", turret.cell)) {
                turret.templateName = read.String(t, "template", "", where);
                turret.entry = static_cast<int>(i);
                level.turrets.push_back(std::move(turret));
            }
        }
    }
    if (auto pieces = json->find("pieces"); pieces != json->end()) {
        if (!pieces->is_array()) {
            read.Fail("pieces", "must be a list");
        }
        for (std::size_t i = 0; pieces->is_array() && i < pieces->size(); ++i) {
            const nlohmann::json& p = (*pieces)[i];
            const std::string where = "pieces[" + std::to_string(i) + "]";
            LevelPiece piece;
            if (!cellOf(p, where, "needs \"kind\" and \"at\": [column, row]", piece.cell)) {
                continue;
            }
            const std::string kindName = read.String(p, "kind", "", where);
            std::optional<PieceKind> kind = PieceKindFromName(kindName);
            if (!kind) {
                read.Fail(where, "unknown kind '" + kindName +
                                     "' (bomb, roller, lightning, multiplier, multiShooter, "
                                     "timedMultiplier, rocketLauncher, plane, powerCube, target, "
                                     "landingAttacker)");
                continue;
            }
            piece.kind = *kind;
            piece.entry = static_cast<int>(i);
            piece.options.multiplyValue = read.Int(p, "value", piece.options.multiplyValue, where);
            piece.options.hits = read.Int(p, "hits", piece.options.hits, where);
            piece.options.maxHealth = read.Float(p, "health", piece.options.maxHealth, where);
            piece.options.rocketInterval =
                read.Float(p, "interval", piece.options.rocketInterval, where);
            piece.facing = read.Float(p, "facing", 0.0f, where);
            piece.height = read.Float(p, "height", 0.0f, where);
            level.pieces.push_back(piece);
        }
    }
    if (auto sets = json->find("upgradeSets"); sets != json->end()) {
        if (!sets->is_array()) {
            read.Fail("upgradeSets", "must be a list");
        }
        for (std::size_t i = 0; sets->is_array() && i < sets->size(); ++i) {
            const nlohmann::json& s = (*sets)[i];
            const std::string where = "upgradeSets[" + std::to_string(i) + "]";
            auto upgrades = s.is_object() ? s.find("upgrades") : s.end();
            if (!s.is_object() || upgrades == s.end() || !upgrades->is_array() ||
                upgrades->empty() || upgrades->size() > 3) {
                read.Fail(where, "needs \"upgrades\": one to three upgrade keys");
                continue;
            }
            LevelUpgradeSet set;
            for (const auto& u : *upgrades) {
                if (!u.is_string()) {
                    read.Fail(where, "upgrade keys must be text, not " + u.dump());
                    continue;
                }
                set.upgrades.push_back(u.get<std::string>());
            }
            set.counts.assign(set.upgrades.size(), 1);
            if (auto counts = s.find("counts"); counts != s.end()) {
                if (!counts->is_array() || counts->size() != set.upgrades.size()) {
                    read.Fail(where, "\"counts\" needs one whole number per upgrade");
                    continue;
                }
                for (std::size_t k = 0; k < counts->size(); ++k) {
                    if (!(*counts)[k].is_number_integer() || (*counts)[k].get<int>() < 1) {
                        read.Fail(where, "\"counts\" must be whole numbers of at least 1");
                        break;
                    }
                    set.counts[k] = (*counts)[k].get<int>();
                }
            }
            level.upgradeSets.push_back(std::move(set));
        }
    }
    int cubes = 0;
    for (const auto& row : level.cells) {
        cubes += static_cast<int>(
            std::count_if(row.begin(), row.end(), [](CellKind k) { return k != CellKind::Hole; }));
    }
    level.reward = read.Int(*json, "reward", DefaultReward(cubes));
    if (level.reward < 0) {
        read.Fail("reward", "must be a whole number of at least 0");
    }
    out = std::move(level);
    return read.Ok();
}

}  // namespace cf

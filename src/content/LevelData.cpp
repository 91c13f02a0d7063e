#include "content/LevelData.h"

#include <algorithm>

#include "content/ContentFile.h"

namespace cf {
namespace {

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

int DefaultReward(int cubeCount) {
    // Five cash for every twenty cubes, in steps of five, never below ten.
    return std::max(10, 5 * ((cubeCount + 10) / 20));
}

bool LoadLevelData(const std::string& path, LevelData& out, std::string& error) {
    auto json = ReadJsonFile(path, error);
    if (!json) {
        return false;
    }
    ContentReader read(path, error);
    LevelData level;
    level.file = path;
    level.name = read.String(*json, "name", "");
    if (read.Ok() && level.name.empty()) {
        read.Fail("name", "every level needs a scene name");
    }
    level.cellSize = read.Float(*json, "cellSize", 0.63f);
    if (read.Ok() && !(level.cellSize > 0.0f)) {
        read.Fail("cellSize", "must be greater than 0");
    }
    auto layout = json->find("layout");
    if (read.Ok() && (layout == json->end() || !layout->is_array() || layout->empty())) {
        read.Fail("layout", "must be a list of rows of cells");
    }
    if (read.Ok()) {
        for (std::size_t r = 0; r < layout->size() && read.Ok(); ++r) {
            const nlohmann::json& row = (*layout)[r];
            const std::string where = "layout line " + std::to_string(r + 1);
            if (!row.is_string()) {
                read.Fail(where, "must be text");
                break;
            }
            std::vector<CellKind> cells;
            const std::string text = row.get<std::string>();
            for (std::size_t c = 0; c < text.size(); ++c) {
                CellKind kind;
                if (!CellFromChar(text[c], kind)) {
                    read.Fail(where, "unknown cell '" + std::string(1, text[c]) + "' in column " +
                                         std::to_string(c + 1) +
                                         " (use # cube, . hole, S start, o small cube, P peg)");
                    break;
                }
                cells.push_back(kind);
            }
            level.columns = std::max(level.columns, static_cast<int>(cells.size()));
            level.cells.push_back(std::move(cells));
        }
        level.rows = static_cast<int>(level.cells.size());
        // Short rows end in holes, so designers need not pad them.
        for (auto& row : level.cells) {
            row.resize(static_cast<std::size_t>(level.columns), CellKind::Hole);
        }
    }
    if (auto turrets = json->find("turrets"); read.Ok() && turrets != json->end()) {
        for (std::size_t i = 0; i < turrets->size() && read.Ok(); ++i) {
            const nlohmann::json& t = (*turrets)[i];
            const std::string where = "turrets[" + std::to_string(i) + "]";
            auto at = t.find("at");
            if (!t.is_object() || at == t.end() || !at->is_array() || at->size() != 2 ||
                !(*at)[0].is_number_integer() || !(*at)[1].is_number_integer()) {
                read.Fail(where, "needs \"template\" and \"at\": [column, row]");
                break;
            }
            LevelTurret turret{read.String(t, "template", ""),
                               {(*at)[0].get<int>(), (*at)[1].get<int>()}};
            if (turret.cell.x < 0 || turret.cell.x >= level.columns || turret.cell.y < 0 ||
                turret.cell.y >= level.rows) {
                read.Fail(where, "\"at\" lies outside the layout");
            }
            level.turrets.push_back(std::move(turret));
        }
    }
    if (auto pieces = json->find("pieces"); read.Ok() && pieces != json->end()) {
        for (std::size_t i = 0; i < pieces->size() && read.Ok(); ++i) {
            const nlohmann::json& p = (*pieces)[i];
            const std::string where = "pieces[" + std::to_string(i) + "]";
            auto at = p.find("at");
            if (!p.is_object() || at == p.end() || !at->is_array() || at->size() != 2 ||
                !(*at)[0].is_number_integer() || !(*at)[1].is_number_integer()) {
                read.Fail(where, "needs \"kind\" and \"at\": [column, row]");
                break;
            }
            const std::string kindName = read.String(p, "kind", "");
            std::optional<PieceKind> kind = PieceKindFromName(kindName);
            if (!kind) {
                read.Fail(where, "unknown kind '" + kindName + "'");
                break;
            }
            LevelPiece piece;
            piece.kind = *kind;
            piece.cell = {(*at)[0].get<int>(), (*at)[1].get<int>()};
            piece.options.multiplyValue = read.Int(p, "value", piece.options.multiplyValue);
            piece.options.hits = read.Int(p, "hits", piece.options.hits);
            piece.options.maxHealth = read.Float(p, "health", piece.options.maxHealth);
            piece.options.rocketInterval = read.Float(p, "interval", piece.options.rocketInterval);
            piece.facing = read.Float(p, "facing", 0.0f);
            piece.height = read.Float(p, "height", 0.0f);
            if (piece.cell.x < 0 || piece.cell.x >= level.columns || piece.cell.y < 0 ||
                piece.cell.y >= level.rows) {
                read.Fail(where, "\"at\" lies outside the layout");
            }
            level.pieces.push_back(piece);
        }
    }
    if (auto sets = json->find("upgradeSets"); read.Ok() && sets != json->end()) {
        for (std::size_t i = 0; i < sets->size() && read.Ok(); ++i) {
            const nlohmann::json& s = (*sets)[i];
            const std::string where = "upgradeSets[" + std::to_string(i) + "]";
            auto upgrades = s.find("upgrades");
            if (!s.is_object() || upgrades == s.end() || !upgrades->is_array() ||
                upgrades->empty() || upgrades->size() > 3) {
                read.Fail(where, "needs \"upgrades\": one to three upgrade keys");
                break;
            }
            LevelUpgradeSet set;
            for (const auto& u : *upgrades) {
                if (!u.is_string()) {
                    read.Fail(where, "upgrade keys must be text");
                    break;
                }
                set.upgrades.push_back(u.get<std::string>());
            }
            set.counts.assign(set.upgrades.size(), 1);
            if (auto counts = s.find("counts"); counts != s.end()) {
                if (!counts->is_array() || counts->size() != set.upgrades.size()) {
                    read.Fail(where, "\"counts\" needs one whole number per upgrade");
                    break;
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
    if (read.Ok() && level.reward < 0) {
        read.Fail("reward", "must be a whole number of at least 0");
    }
    if (!read.Ok()) {
        return false;
    }
    out = std::move(level);
    return true;
}

}  // namespace cf

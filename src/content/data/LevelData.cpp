#include "content/data/LevelData.h"

#include <algorithm>

#include "content/data/ContentFile.h"
#include "content/data/ContentKeys.h"
#include "platform/store/JsonText.h"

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

float DefaultPar(int cubeCount) {
    // Ten seconds and one more for every 25 cubes, whole seconds.
    return static_cast<float>(10 + (cubeCount + 12) / 25);
}

namespace {

/// A `[column, row]` cell inside the layout.
std::optional<glm::ivec2> ReadCell(ContentReader& read, const nlohmann::json& entry,
                                   const LevelData& level) {
    auto at = entry.find("at");
    if (at == entry.end() || !at->is_array() || at->size() != 2) {
        read.Fail("at", "needs [column, row]");
        return std::nullopt;
    }
    const std::optional<int> column =
        read.AsInt((*at)[0], "at[0]", {0, std::max(0, level.columns - 1)});
    const std::optional<int> row = read.AsInt((*at)[1], "at[1]", {0, std::max(0, level.rows - 1)});
    if (!column || !row) {
        return std::nullopt;
    }
    return glm::ivec2(*column, *row);
}

void ReadLayout(ContentReader& read, const nlohmann::json& json, LevelData& level) {
    const nlohmann::json* layout = read.List(json, "layout", limits::kLayoutRows, true);
    if (layout == nullptr) {
        return;
    }
    for (std::size_t r = 0; r < layout->size(); ++r) {
        const nlohmann::json& row = (*layout)[r];
        const std::string where = "layout line " + std::to_string(r + 1);
        std::vector<CellKind> cells;
        if (!row.is_string()) {
            read.Fail(where, "must be text");
        } else if (row.get_ref<const std::string&>().size() >
                   static_cast<std::size_t>(limits::kLayoutColumns.max)) {
            read.Fail(where, "must be at most " + std::to_string(limits::kLayoutColumns.max) +
                                 " cells wide");
        } else {
            const std::string& text = row.get_ref<const std::string&>();
            for (std::size_t c = 0; c < text.size(); ++c) {
                CellKind kind;
                if (!CellFromChar(text[c], kind)) {
                    read.Fail(where, "unknown cell " + Quote(std::string(1, text[c])) +
                                         " in column " + std::to_string(c + 1) +
                                         " (use # cube, . hole, S start, o small cube, P peg)");
                    break;
                }
                cells.push_back(kind);
            }
        }
        level.rowLengths.push_back(static_cast<int>(cells.size()));
        level.columns = std::max(level.columns, static_cast<int>(cells.size()));
        level.cells.push_back(std::move(cells));
    }
    level.rows = static_cast<int>(level.cells.size());
    long long pegs = 0;
    for (const auto& row : level.cells) {
        pegs += std::count(row.begin(), row.end(), CellKind::Peg);
    }
    if (pegs > limits::kPegsPerLevel.max) {
        read.Fail("layout", "has " + std::to_string(pegs) + " pegs, more than the " +
                                std::to_string(limits::kPegsPerLevel.max) + " allowed");
    }
    // Rectangular cells let the later checks run; the level checks refuse short lines.
    for (auto& row : level.cells) {
        row.resize(static_cast<std::size_t>(level.columns), CellKind::Hole);
    }
}

int CountCubes(const LevelData& level) {
    int cubes = 0;
    for (const auto& row : level.cells) {
        cubes += static_cast<int>(
            std::count_if(row.begin(), row.end(), [](CellKind k) { return k != CellKind::Hole; }));
    }
    return cubes;
}

void ReadTurrets(ContentReader& read, const nlohmann::json& json, LevelData& level) {
    if (const nlohmann::json* turrets =
            read.List(json, "turrets", limits::kTurretsPerLevel, false)) {
        for (std::size_t i = 0; i < turrets->size(); ++i) {
            const nlohmann::json& t = (*turrets)[i];
            ContentReader::Scope scope(read, "turrets[" + std::to_string(i) + "]");
            if (!t.is_object()) {
                read.Fail("", "needs \"template\" and \"at\": [column, row]");
                continue;
            }
            read.CheckKeys(t, content_keys::kTurret);
            const std::string name = read.String(t, "template", "");
            if (std::optional<glm::ivec2> cell = ReadCell(read, t, level)) {
                level.turrets.push_back({name, *cell, static_cast<int>(i)});
            }
        }
    }
}

/// Each key of a piece must be one its kind reads; a key another kind reads is named as such.
void CheckPieceKeys(ContentReader& read, const nlohmann::json& piece,
                    std::optional<PieceKind> kind) {
    std::vector<std::string_view> known(std::begin(content_keys::kPiece),
                                        std::end(content_keys::kPiece));
    for (const content_keys::PieceField& field : content_keys::kPieceFields) {
        if (!kind || content_keys::PieceReads(*kind, field.key)) {
            known.push_back(field.key);
        }
    }
    for (const auto& [key, value] : piece.items()) {
        if (std::find(known.begin(), known.end(), key) != known.end()) {
            continue;
        }
        if (const std::optional<content_keys::PieceField> field =
                content_keys::FindPieceField(key)) {
            std::string readers;
            for (PieceKind reader : field->kinds) {
                readers += (readers.empty() ? "" : ", ") + std::string(PieceKindName(reader));
            }
            read.Fail(key, "does not apply to a " + std::string(PieceKindName(*kind)) +
                               " (only to " + readers + ")");
        } else {
            read.Fail(Excerpt(key, 80), UnknownKeyText(key, known));
        }
    }
}

void ReadPieces(ContentReader& read, const nlohmann::json& json, LevelData& level) {
    if (const nlohmann::json* pieces = read.List(json, "pieces", limits::kPiecesPerLevel, false)) {
        for (std::size_t i = 0; i < pieces->size(); ++i) {
            const nlohmann::json& p = (*pieces)[i];
            ContentReader::Scope scope(read, "pieces[" + std::to_string(i) + "]");
            if (!p.is_object()) {
                read.Fail("", "needs \"kind\" and \"at\": [column, row]");
                continue;
            }
            const std::string kindName = read.String(p, "kind", "");
            std::optional<PieceKind> kind = PieceKindFromName(kindName);
            if (!kind) {
                read.Fail("kind", "unknown kind " + Quote(kindName));
            }
            CheckPieceKeys(read, p, kind);
            LevelPiece piece;
            piece.options.multiplyValue =
                read.Int(p, "value", piece.options.multiplyValue, limits::kMultiplierValue);
            piece.options.hits = read.Int(p, "hits", piece.options.hits, limits::kPowerCubeHits);
            piece.options.maxHealth =
                read.Float(p, "health", piece.options.maxHealth, limits::kPieceHealth);
            piece.options.rocketInterval =
                read.Float(p, "interval", piece.options.rocketInterval, limits::kRocketInterval);
            piece.facing = read.Float(p, "facing", 0.0f, limits::kFacing);
            piece.height = read.Float(p, "height", 0.0f, limits::kPieceHeight);
            std::optional<glm::ivec2> cell = ReadCell(read, p, level);
            if (kind && cell) {
                piece.kind = *kind;
                piece.cell = *cell;
                piece.entry = static_cast<int>(i);
                level.pieces.push_back(piece);
            }
        }
    }
}

/// Each set offers one to three upgrades, with a count of turrets for each slot.
void ReadUpgradeSets(ContentReader& read, const nlohmann::json& json, LevelData& level) {
    if (const nlohmann::json* sets = read.List(json, "upgradeSets", limits::kUpgradeSets, false)) {
        for (std::size_t i = 0; i < sets->size(); ++i) {
            const nlohmann::json& s = (*sets)[i];
            ContentReader::Scope scope(read, "upgradeSets[" + std::to_string(i) + "]");
            if (!s.is_object()) {
                read.Fail("", "needs \"upgrades\": one to three upgrade keys");
                continue;
            }
            read.CheckKeys(s, content_keys::kUpgradeSet);
            const nlohmann::json* upgrades = read.List(s, "upgrades", {1, 3}, true);
            if (upgrades == nullptr) {
                continue;
            }
            LevelUpgradeSet set;
            for (std::size_t k = 0; k < upgrades->size(); ++k) {
                const nlohmann::json& u = (*upgrades)[k];
                if (!u.is_string()) {
                    read.Fail("upgrades[" + std::to_string(k) + "]",
                              "upgrade keys must be text, not " + Quote(u));
                }
                set.upgrades.push_back(u.is_string() ? u.get<std::string>() : "");
            }
            set.counts.assign(set.upgrades.size(), 1);
            const auto slots = static_cast<long long>(set.upgrades.size());
            if (const nlohmann::json* counts = read.List(s, "counts", {slots, slots}, false)) {
                for (std::size_t k = 0; k < counts->size(); ++k) {
                    set.counts[k] = read.AsInt((*counts)[k], "counts[" + std::to_string(k) + "]",
                                               limits::kTurretsPerOffer)
                                        .value_or(1);
                }
            }
            level.upgradeSets.push_back(std::move(set));
        }
    }
}

}  // namespace

bool ReadLevelData(const std::string& path, LevelData& out, ContentProblems& problems) {
    auto json = ReadJsonFile(path, problems);
    return json && ReadLevelJson(path, *json, out, problems);
}

bool ReadLevelJson(const std::string& path, const nlohmann::json& json, LevelData& out,
                   ContentProblems& problems) {
    ContentReader read(path, problems);
    if (!json.is_object()) {
        read.Fail("", "must be an object with \"name\" and \"layout\"");
        return false;
    }
    LevelData level;
    level.file = path;
    level.name = read.String(json, "name", "");
    if (read.Ok() && level.name.empty()) {
        read.Fail("name", "every level needs a scene name");
    }
    level.cellSize = read.Float(json, "cellSize", 0.63f, limits::kCellSize);
    ReadLayout(read, json, level);
    const int cubes = CountCubes(level);
    if (read.Ok() && cubes == 0) {
        read.Fail("layout", "has no cube to paint, so the level can never be won");
    }
    ReadTurrets(read, json, level);
    ReadPieces(read, json, level);
    ReadUpgradeSets(read, json, level);
    level.reward = read.Int(json, "reward", DefaultReward(cubes), limits::kReward);
    level.par = read.Float(json, "par", DefaultPar(cubes), limits::kPar);
    read.CheckKeys(json, content_keys::kLevel);
    out = std::move(level);
    return read.Ok();
}

bool LoadLevelData(const std::string& path, LevelData& out, std::string& error) {
    ContentProblems problems;
    if (!ReadLevelData(path, out, problems)) {
        error = ProblemsText(problems);
        return false;
    }
    return true;
}

}  // namespace cf

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "content/data/ContentFile.h"
#include "content/data/GameAssets.h"
#include "content/data/LevelData.h"
#include "content/wiring/GameContent.h"
#include "platform/TempDir.h"
#include "platform/engine/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/TopSymbol.h"

namespace cf::test {
namespace {

// A file that cannot be opened gives an empty string, which PatchedContent then reports as lacking
// the text to replace.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

/// The shipped content with the first `from` in `file` replaced by `to`.
struct PatchedContent {
    PatchedContent(const std::string& file, const std::string& from, const std::string& to) {
        std::filesystem::copy(CF_CONTENT_DIR, dir, std::filesystem::copy_options::recursive);
        const std::filesystem::path path = dir / file;
        std::string text = ReadText(path);
        const std::size_t at = text.find(from);
        // A fatal assertion cannot be used in a constructor, because it returns a value-less
        // result from the function. The check therefore only records the failure, and the
        // condition below keeps replace() from running with an invalid position.
        EXPECT_NE(at, std::string::npos) << file << " has no " << from;
        if (at != std::string::npos) {
            text.replace(at, from.size(), to);
        }
        // The temporary stream is closed at the end of this statement, so the patched text is on
        // disk before the loader opens the file.
        std::ofstream(path, std::ios::trunc) << text;
    }
    // Must stay declared before `dir`, whose initializer uses it: members are initialized in the
    // order of their declaration.
    TempDir temp;
    std::filesystem::path dir = temp.Path() / "content";
};

TEST(ContentFaultTest, TheShippedContentLoads) {
    Engine engine;
    std::string error;
    EXPECT_TRUE(RegisterGameContent(engine, CF_CONTENT_DIR, error)) << error;
}

/// Each colour's symbol by its key, as the content at `dir` loads it.
std::map<int, std::string> SymbolsOf(const std::filesystem::path& dir) {
    Engine engine;
    std::string error;
    EXPECT_TRUE(RegisterGameContent(engine, dir.string(), error)) << error;
    std::map<int, std::string> out;
    for (const auto& [key, colour] : engine.GetService<GameAssets>().Colors()->Entries()) {
        out[key] = TopSymbolName(colour->BlockMaterial()->Symbol());
    }
    EXPECT_EQ(engine.GetService<GameAssets>().Neutral()->BlockMaterial()->Symbol(), TopSymbol::None)
        << "unowned cubes stay unmarked";
    return out;
}

// Any colour can be the player's or a rival's, so each carries a symbol no other colour has.
TEST(ContentFaultTest, EveryColourHasASymbolOfItsOwn) {
    EXPECT_EQ(SymbolsOf(CF_CONTENT_DIR),
              (std::map<int, std::string>{
                  {0, "dot"}, {1, "stripes"}, {2, "cross"}, {3, "ring"}, {4, "triangle"}}));
    // A colour naming none takes the first symbol no colour names, in list order.
    PatchedContent unnamed("colors.json", R"(, "pattern": "dot")", "");
    std::string text = ReadText(unnamed.dir / "colors.json");
    text.replace(text.find(R"("triangle")"), 10, R"("dot")");
    std::ofstream(unnamed.dir / "colors.json", std::ios::trunc) << text;
    EXPECT_EQ(SymbolsOf(unnamed.dir),
              (std::map<int, std::string>{
                  {0, "triangle"}, {1, "stripes"}, {2, "cross"}, {3, "ring"}, {4, "dot"}}));
}

TEST(ContentFaultTest, BrokenOrOutOfRangeContentIsRefusedNamingFileAndPath) {
    struct Case {
        std::string file;
        std::string from;
        std::string to;
        std::string expected;
    };
    const std::string piece = R"({"pieces": [{"kind": "multiplier", "at": [1, 1], "value": )";
    const Case cases[] = {
        // Lists that are not lists.
        {"levels/tutorial.json", "{", R"({"turrets": {"at": [1, 1]},)",
         "tutorial.json: turrets: must be a list"},
        {"levels/tutorial.json", "{", R"({"pieces": 3,)", "tutorial.json: pieces: must be a list"},
        {"levels/tutorial.json", R"("upgradeSets": [)", R"("upgradeSets": "x", "unused": [)",
         "tutorial.json: upgradeSets: must be a list"},
        // Numbers beyond double or float range.
        {"colors.json", R"("hueShift": 0.58)", R"("hueShift": 1e400)", "colors.json: "},
        {"levels/tutorial.json", R"("cellSize": 0.63)", R"("cellSize": 1e39)",
         "tutorial.json: cellSize: must be a number from 0.1 to 5"},
        // Values a phone cannot play.
        {"levels/tutorial.json", R"("##########",)", "\"" + std::string(201, '#') + "\",",
         "tutorial.json: layout line 1: must be at most 200 cells wide"},
        {"levels/tutorial.json", R"("layout": [)", R"("layout": [)" + Repeat(R"("#",)", 201),
         "tutorial.json: layout: must list from 1 to 200 entries"},
        {"levels/tutorial.json", "{", piece + "10000}],",
         "tutorial.json: pieces[0].value: must be a whole number from 1 to 10"},
        {"levels/tutorial.json", "{",
         R"({"pieces": [{"kind": "rocketLauncher", "at": [1, 1], "interval": 0}],)",
         "tutorial.json: pieces[0].interval: must be a number from 0.25"},
        {"levels/tutorial.json", R"("counts": [2, 1, 1])", R"("counts": [2147483647, 1, 1])",
         "tutorial.json: upgradeSets[1].counts[0]: must be a whole number from 1 to 16"},
        {"levels/tutorial.json", "{",
         R"({"turrets": [{"template": "TurretBasic", "at": [4294967296, 0]}],)",
         "tutorial.json: turrets[0].at[0]: must be a whole number from 0 to 9"},
        {"colors.json", R"("colors": [)", R"("colors": [)" + Repeat(R"({"key": 500},)", 16),
         "colors.json: colors: must list from 1 to 6 entries, not 21"},
        // Symbols that would not tell colours apart.
        {"colors.json", R"("pattern": "stripes")", R"("pattern": "zigzag")",
         "colors.json: colors[1].pattern: unknown symbol \"zigzag\" (dot, stripes, cross, ring, "
         "triangle or bars)"},
        {"colors.json", R"("pattern": "stripes")", R"("pattern": "dot")",
         "colors.json: colors[1].pattern: \"dot\" is Coral's already: each colour needs a "
         "symbol of its own"},
        {"upgrades.json", R"("maxLevel": 10})", R"("maxLevel": 1e12})",
         "upgrades.json: upgrades[0].maxLevel: must be a whole number from 1 to 1000"},
        // Games that can never be won.
        {"game.json", R"("levels": [)", R"("levels": [], "unused": [)",
         "game.json: levels: must list from 1 to 500 entries, not 0"},
        {"levels/tutorial.json", R"("layout": [)", R"("layout": ["...."], "unused": [)",
         "tutorial.json: layout: has no cube to paint"},
        // Paths out of the content folder.
        {"game.json", R"("levels/level01.json")", R"("../../level01.json")",
         "game.json: levels[0]: \"../../level01.json\" lies outside the content folder"},
        {"game.json", R"("levels/tutorial.json")", R"("/etc/hostname")",
         "game.json: tutorial: \"/etc/hostname\" lies outside the content folder"},
        // A file beyond the size any level needs.
        {"levels/tutorial.json", "{", "{\"pad\": \"" + std::string(1 << 20, ' ') + "\",",
         "tutorial.json: larger than 1048576 bytes"},
        // Nesting no recursive walk could survive.
        {"levels/tutorial.json", "{", "{\"deep\": " + std::string(100000, '[') + ",",
         "tutorial.json: line 1: nested deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        PatchedContent content(c.file, c.from, c.to);
        Engine engine;
        std::string error;
        EXPECT_FALSE(RegisterGameContent(engine, content.dir.string(), error)) << c.expected;
        EXPECT_NE(error.find(c.expected), std::string::npos)
            << "wanted: " << c.expected << "\ngot: " << error;
        EXPECT_LT(error.size(), 1000u) << error.substr(0, 1000);
    }
}

TEST(ContentFaultTest, AValidatorSeesEveryProblemOfALevel) {
    TempDir dir;
    const std::string path = dir.File("level.json");
    // Four faults in one level: a negative cell size, an X in the layout, an unknown kind of
    // piece, and a bomb in column 9 of a layout three cells wide.
    std::ofstream(path) << R"({"name": "L", "cellSize": -1, "layout": ["#X#"],
        "pieces": [{"kind": "comet", "at": [0, 0]}, {"kind": "bomb", "at": [9, 0]}]})";
    ContentProblems problems;
    LevelData level;
    EXPECT_FALSE(ReadLevelData(path, level, problems));
    std::vector<std::string> paths;
    for (const ContentProblem& p : problems) {
        EXPECT_EQ(p.file, path);
        paths.push_back(p.path);
    }
    // Reading goes on after the first problem and reports in this order. Layout lines are counted
    // from 1, but pieces and coordinates from 0, so the bomb's column is pieces[1].at[0].
    EXPECT_EQ(paths, (std::vector<std::string>{"cellSize", "layout line 1", "pieces[0].kind",
                                               "pieces[1].at[0]"}));
}

}  // namespace
}  // namespace cf::test

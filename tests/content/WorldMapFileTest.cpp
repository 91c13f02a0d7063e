#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "content/data/LevelData.h"
#include "content/data/WorldMapFile.h"
#include "platform/TempDir.h"

namespace cf::test {
namespace {

const std::vector<std::string> kLevels = {"A", "B", "C"};
const std::vector<int> kColors = {0, 1, 2};

bool Load(const TempDir& dir, const std::string& text, WorldMapData& map, std::string& error) {
    const std::string path = dir.File("worldmap.json");
    std::ofstream(path) << text;
    return LoadWorldMapData(path, kLevels, kColors, map, error);
}

TEST(WorldMapDataTest, ReadsRegionsAndFindsTheRegionOfALevel) {
    TempDir dir;
    WorldMapData map;
    std::string error;
    ASSERT_TRUE(Load(dir,
                     R"({"regions": [
                          {"name": "North", "rival": 1, "at": [0, 0], "levels": ["A", "C"]},
                          {"name": "South", "rival": 2, "at": [1, 0.5], "levels": ["B"]}]})",
                     map, error))
        << error;
    ASSERT_EQ(map.regions.size(), 2u);
    EXPECT_EQ(map.regions[1].at.y, 0.5f);
    EXPECT_EQ(map.RegionOfLevel("C"), 0);
    EXPECT_EQ(map.RegionOfLevel("B"), 1);
    EXPECT_EQ(map.RegionOfLevel("Tutorial"), -1);
}

TEST(WorldMapDataTest, BadFilesNameTheKeyAndWhatIsWrong) {
    const std::string b = R"({"name": "S", "rival": 2, "at": [1, 0], "levels": ["B", "C"]})";
    struct Case {
        std::string regionA;
        std::string expected;
    };
    const Case cases[] = {
        {R"({"name": "", "rival": 1, "at": [0, 0], "levels": ["A"]})", "regions[0].name"},
        {R"({"name": "S", "rival": 1, "at": [0, 0], "levels": ["A"]})", "used twice"},
        {R"({"name": "N", "rival": 7, "at": [0, 0], "levels": ["A"]})", "no colour number 7"},
        {R"({"name": "N", "rival": 1, "at": [0], "levels": ["A"]})", "regions[0].at"},
        {R"({"name": "N", "rival": 1, "at": [0, 0], "levels": ["Z"]})", "'Z' is no level"},
        {R"({"name": "N", "rival": 1, "at": [0, 0], "levels": ["A", "B"]})", "two regions"},
        {R"({"name": "N", "rival": 1, "at": [0, 0], "levels": []})", "regions[0].levels"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        WorldMapData map;
        std::string error;
        EXPECT_FALSE(Load(dir, R"({"regions": [)" + c.regionA + ", " + b + "]}", map, error));
        EXPECT_NE(error.find("worldmap.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.regionA << " -> " << error;
    }
    TempDir dir;
    WorldMapData map;
    std::string error;
    EXPECT_FALSE(Load(dir, R"({"regions": [)" + b + "]}", map, error));
    EXPECT_NE(error.find("level 'A' belongs to no region"), std::string::npos) << error;
}

TEST(WorldMapDataTest, ALevelWithoutARewardGetsOneFromItsCubes) {
    TempDir dir;
    const std::string path = dir.File("level.json");
    LevelData level;
    std::string error;
    std::ofstream(path) << R"({"name": "L", "layout": ["####", "#..#"]})";
    ASSERT_TRUE(LoadLevelData(path, level, error)) << error;
    EXPECT_EQ(level.reward, DefaultReward(6));
    EXPECT_EQ(DefaultReward(6), 10);
    EXPECT_EQ(DefaultReward(400), 100);

    std::ofstream(path) << R"({"name": "L", "reward": 75, "layout": ["####"]})";
    ASSERT_TRUE(LoadLevelData(path, level, error)) << error;
    EXPECT_EQ(level.reward, 75);
    std::ofstream(path) << R"({"name": "L", "reward": -5, "layout": ["####"]})";
    EXPECT_FALSE(LoadLevelData(path, level, error));
    EXPECT_NE(error.find("reward"), std::string::npos) << error;
}

}  // namespace
}  // namespace cf::test

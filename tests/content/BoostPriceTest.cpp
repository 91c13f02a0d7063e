#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/data/BoostData.h"
#include "content/data/ContentProblem.h"

namespace cf {
namespace {

TEST(BoostPrice, GrowsWithTheStageUpToTheLastInStepsOfFive) {
    BoostData cash;
    cash.key = "T";
    cash.price = 150;
    cash.growth = 0.3f;
    BoostData gems;
    gems.key = "G";
    gems.price = 3;
    gems.gems = true;
    struct Case {
        const BoostData* boost;
        int stage;
        int price;
    };
    for (const Case c :
         {Case{&cash, 1, 150}, Case{&cash, 0, 150}, Case{&cash, 2, 195}, Case{&cash, 4, 285},
          Case{&cash, 25, 1230}, Case{&cash, 60, 1230}, Case{&gems, 25, 3}}) {
        EXPECT_EQ(BoostPriceAt(*c.boost, c.stage, 25), c.price)
            << c.boost->key << " at stage " << c.stage;
    }
}

TEST(BoostPrice, TheFileNamesAWrongCurrencyOrGrowth) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "chromafield-boosts-test.json";
    std::ofstream(file) << R"({"boosts": [
        {"key": "A", "price": 3, "currency": "gems", "upgrade": "U"},
        {"key": "B", "price": 100, "currency": "coins", "upgrade": "U"},
        {"key": "C", "price": 100, "growth": -1, "upgrade": "U"}]})";
    std::vector<BoostData> boosts;
    ContentProblems problems;
    EXPECT_FALSE(ReadBoostData(file.string(), {"U"}, boosts, problems));
    const std::string text = ProblemsText(problems);
    EXPECT_NE(text.find("boosts[1].currency"), std::string::npos) << text;
    EXPECT_NE(text.find("'coins'"), std::string::npos) << text;
    EXPECT_NE(text.find("boosts[2].growth"), std::string::npos) << text;
    EXPECT_EQ(text.find("boosts[0]"), std::string::npos) << text;
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace cf

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/data/BoostFile.h"
#include "content/data/ContentProblem.h"

namespace cf {
namespace {

TEST(BoostFile, NamesAWrongCurrencyOrGrowth) {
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

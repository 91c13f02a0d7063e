#include "content/data/ColorVision.h"

#include <gtest/gtest.h>

namespace cf {
namespace {

TEST(ColorVisionTest, DifferenceMatchesPublishedPairsIncludingTheHueWrap) {
    struct Case {
        glm::vec3 a;
        glm::vec3 b;
        float expected;
    };
    // Reference pairs of the CIEDE2000 formula's published test data.
    const Case cases[] = {
        {{50.0f, 2.6772f, -79.7751f}, {50.0f, 0.0f, -82.7485f}, 2.0425f},
        {{50.0f, 0.0f, 0.0f}, {50.0f, -1.0f, 2.0f}, 2.3669f},
        {{50.0f, 2.49f, -0.001f}, {50.0f, -2.49f, 0.0009f}, 7.1792f},
        {{50.0f, 2.49f, -0.001f}, {50.0f, -2.49f, 0.0011f}, 7.2195f},
        {{50.0f, 2.5f, 0.0f}, {73.0f, 25.0f, -18.0f}, 27.1492f},
        {{60.2574f, -34.0099f, 36.2677f}, {60.4626f, -34.1751f, 39.4387f}, 1.2644f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(LabDifference(c.a, c.b), c.expected, 1e-3f);
        EXPECT_NEAR(LabDifference(c.b, c.a), c.expected, 1e-3f);
    }
}

TEST(ColorVisionTest, SimulationMergesTheConfusedHuesAndKeepsGreys) {
    const glm::vec3 grey{0.5f, 0.5f, 0.5f};
    for (const ColorVision v :
         {ColorVision::Protanopia, ColorVision::Deuteranopia, ColorVision::Tritanopia}) {
        EXPECT_LT(ColorDifference(SimulateColorVision(grey, v), grey), 1.0f) << ColorVisionName(v);
    }
    // A red and a green of equal lightness look alike without green cones; the blue and
    // green that split for them merge without blue cones.
    const glm::vec3 red{0.75f, 0.45f, 0.25f};
    const glm::vec3 green{0.50f, 0.52f, 0.20f};
    EXPECT_GT(ColorDifference(red, green), 15.0f);
    EXPECT_LT(ColorDifference(SimulateColorVision(red, ColorVision::Deuteranopia),
                              SimulateColorVision(green, ColorVision::Deuteranopia)),
              kMinColorDifference);
}

TEST(ColorVisionTest, PaletteReportListsEveryPairTooCloseAndTheClosest) {
    const std::vector<PaletteColor> palette = {
        {"Grey", {0.86f, 0.89f, 0.95f}, {0.78f, 0.81f, 0.88f}},
        {"Sky", {0.33f, 0.66f, 0.98f}, {0.26f, 0.60f, 0.96f}},
        {"Lilac", {0.69f, 0.55f, 0.97f}, {0.58f, 0.42f, 0.92f}},
    };
    const PaletteVisionReport report = CheckPaletteVision(palette);
    ASSERT_FALSE(report.tooClose.empty());
    for (const auto& pair : report.tooClose) {
        EXPECT_EQ(pair.first + "/" + pair.second, "Sky/Lilac");
        EXPECT_LT(pair.difference, kMinColorDifference);
    }
    EXPECT_EQ(report.closest.vision, ColorVision::Deuteranopia);
    EXPECT_EQ(report.closest.use, "block");
    EXPECT_NEAR(report.closest.difference, 1.0f, 0.1f);
}

}  // namespace
}  // namespace cf

#include <gtest/gtest.h>

#include <cmath>

#include "app/TapSpotSearch.h"
#include "support/TestLevel.h"

namespace cf::test {
namespace {

using TapSpotSearchTest = LevelTest;

// The kept counts must pick what a search counting every point afresh picks, as captures land
// where the bot taps, elsewhere, and when the touch grows.
TEST_F(TapSpotSearchTest, KeptCountsPickWhatAFreshCountPicks) {
    BuildLattice(14, 11);
    StartPlaying();
    TapSpotSearch kept;
    std::optional<glm::vec3> last;
    for (int wave = 0; wave < 8; ++wave) {
        const float reach = wave < 5 ? 1.5f : 2.25f;
        const std::optional<glm::vec3> spot = kept.Best(*arena, reach);
        ASSERT_EQ(spot, TapSpotSearch().Best(*arena, reach)) << "wave " << wave;
        ASSERT_TRUE(spot.has_value());
        EXPECT_NE(spot, last) << "wave " << wave;
        last = spot;
        // The tap takes what it reaches; a turret's shot takes a cube far from it.
        for (GameplayCube* cube : arena->GetCubesOfDistance(*spot, reach)) {
            cube->ColorizeThis(true);
        }
        CubeAt(13 - wave, wave)->ColorizeThis(true);
    }
}

}  // namespace
}  // namespace cf::test

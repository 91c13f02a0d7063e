// The grid on its own: cubes stand only for identities here, no engine or scene is built.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "arena/CubeGrid.h"
#include "arena/GameplayCube.h"
#include "arena/Rounding.h"

namespace cf::test {
namespace {

// Copies the view into a vector, which can be compared with an expected list, order included.
std::vector<GameplayCube*> Listed(std::span<GameplayCube* const> cell) {
    return {cell.begin(), cell.end()};
}

// Four cubes at fixed addresses and a grid with cells of size 1. Tests name cubes by index and
// compare pointers.
struct GridOfFour {
    std::array<GameplayCube, 4> cubes;
    CubeGrid grid{1.0f};

    std::vector<GameplayCube*> Cubes(std::initializer_list<int> indices) {
        std::vector<GameplayCube*> out;
        for (int i : indices) {
            out.push_back(&cubes[static_cast<std::size_t>(i)]);
        }
        return out;
    }
    // Position `i` belongs to cube `i`, so a call needs four positions.
    std::vector<CubeGrid::Misfiled> Generate(const std::vector<glm::vec3>& positions,
                                             const CubeGrid::Footprint& footprint = {}) {
        grid.SetCubes(Cubes({0, 1, 2, 3}));
        return grid.Generate(positions, footprint);
    }
};

/// Up to twelve cubes filed at `cell` by their positions, each standing a full cell.
struct PlainGrid {
    PlainGrid(float cell, const std::vector<glm::vec3>& positions) : grid(cell) {
        std::vector<GameplayCube*> listed;
        for (std::size_t i = 0; i < positions.size(); ++i) {
            listed.push_back(&cubes.at(i));
        }
        grid.SetCubes(listed);
        misfiled = grid.Generate(positions, {});
    }
    std::array<GameplayCube, 12> cubes;
    CubeGrid grid;
    std::vector<CubeGrid::Misfiled> misfiled;
};

TEST(RoundHalfEvenTest, HalvesGoToTheEvenNeighbour) {
    struct Case {
        float value;
        int expected;
    };
    const Case cases[] = {
        {2.5f, 2},
        {3.5f, 4},
        {-0.5f, 0},
        {-1.5f, -2},
        {0.49f, 0},
        {2.51f, 3},
        {-2.6f, -3},
        // Real-time delays in milliseconds, computed from seconds in single precision.
        {0.0025f * 1000.0f, 2},
        {0.0035f * 1000.0f, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundHalfEven(c.value), c.expected) << c.value;
    }
    EXPECT_LT(RoundHalfEven(-1.0e30f), -1000000000);
    EXPECT_GT(RoundHalfEven(1.0e30f), 1000000000);
}

TEST(CubeGridTest, FilesByPositionAndReportsWhatFallsOutside) {
    GridOfFour g;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<CubeGrid::Misfiled> misfiled =
        g.Generate({{0, 2, 0}, {1, 0, 0}, {nan, 0, 0}, {2.2f, 0, 1}});
    // The x values run from 0 to 2.2 and give four columns; z from 0 to 1 gives two rows. The NaN
    // position does not disturb these bounds.
    EXPECT_EQ(g.grid.Width(), 4);
    EXPECT_EQ(g.grid.Height(), 2);
    EXPECT_EQ(g.grid.CubeY(), 2.0f);
    EXPECT_EQ(Listed(g.grid.CubesInCell(1, 0)), g.Cubes({1}));
    EXPECT_EQ(Listed(g.grid.CubesInCell(2, 1)), g.Cubes({3}));
    // The cube at NaN has no cell, so it is handed back to the caller with coordinates outside the
    // grid.
    ASSERT_EQ(misfiled.size(), 1u);
    EXPECT_EQ(misfiled[0].cube, &g.cubes[2]);
    EXPECT_FALSE(g.grid.IsPositionInGrid(misfiled[0].x, misfiled[0].y));
    EXPECT_EQ(g.grid.AllCubes().size(), 4u) << "a cube left out of the grid stays an arena cube";
}

TEST(CubeGridTest, ExtentIsDividedInSinglePrecision) {
    // 5 × 0.63 over 0.63 is exactly 5 in single precision but a hair above it in double,
    // which would add an empty sixth column.
    std::vector<glm::vec3> positions;
    for (int x = 0; x <= 5; ++x) {
        positions.push_back({static_cast<float>(x) * 0.63f, 0, 0});
    }
    PlainGrid g(0.63f, positions);
    EXPECT_EQ(g.grid.Width(), 6);
    EXPECT_EQ(Listed(g.grid.CubesInCell(5, 0)), std::vector<GameplayCube*>{&g.cubes[5]});
    EXPECT_EQ(g.grid.GetWorldPositionFromGrid(5, 0), glm::vec3(5 * 0.63f, 0, 0));
}

TEST(CubeGridTest, TheCellOfAPositionAndWhetherItIsInTheGrid) {
    std::vector<glm::vec3> lattice;  // 6 × 2 cells of 1
    for (int x = 0; x < 6; ++x) {
        for (int z = 0; z < 2; ++z) {
            lattice.push_back({static_cast<float>(x), 0.0f, static_cast<float>(z)});
        }
    }
    PlainGrid g(1.0f, lattice);
    struct Case {
        float x;
        float z;
        int cellX;
        int cellY;
        bool inside;
    };
    const Case cases[] = {
        {2.5f, 0.0f, 2, 0, true},    {3.5f, 0.0f, 4, 0, true},  {-0.5f, 0.0f, 0, 0, true},
        {-0.6f, 0.0f, -1, 0, false}, {5.5f, 0.0f, 6, 0, false}, {0.0f, 1.5f, 0, 2, false},
        {4.4f, 0.7f, 4, 1, true},
    };
    for (const Case& c : cases) {
        int x = 99;
        int y = 99;
        EXPECT_EQ(g.grid.TryGetGridPosition({c.x, 7.0f, c.z}, x, y), c.inside) << c.x << "," << c.z;
        EXPECT_EQ(x, c.cellX) << c.x;
        EXPECT_EQ(y, c.cellY) << c.z;
    }
}

// The lookup multiplies by the cell's reciprocal; near a half cell that rounds apart from
// the division in a few hundred of these places.
TEST(CubeGridTest, TheCellOfAPositionIsItsQuotientRoundedHalfToEvenEvenNearAHalf) {
    for (const float cell : {0.63f, 1.0f, 0.7f, 1.3f}) {
        CubeGrid grid(cell);
        for (int k = -50; k < 400; ++k) {
            const float half = (static_cast<float>(k) + 0.5f) * cell;
            for (const float toward : {-1.0e30f, 1.0e30f}) {
                float offset = half;
                for (int step = 0; step < 5; ++step) {
                    int x = 0;
                    int y = 0;
                    grid.TryGetGridPosition({offset, 0.0f, offset}, x, y);
                    const int expected = RoundHalfEven(offset / cell);
                    ASSERT_EQ(x, expected) << cell << " " << offset;
                    ASSERT_EQ(y, expected) << cell << " " << offset;
                    offset = std::nextafter(offset, toward);
                }
            }
        }
    }
}

TEST(CubeGridTest, OnlyALoneCubeAtMostHalfACellAcrossJoinsItsNeighbour) {
    struct Case {
        std::optional<float> footprint;
        bool joins;
    };
    // Half a cell is 0.5 here: a footprint of exactly 0.5 joins, 0.51 does not, and a cube without
    // a measured footprint stays put.
    const Case cases[] = {{std::nullopt, false}, {0.5f, true}, {0.51f, false}, {0.1f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.footprint.value_or(-1.0f));
        GridOfFour g;
        std::vector<GameplayCube*> asked;
        // Cubes 0 and 1 share cell 0; cube 2 is alone in cell 1, cube 3 in cell 3.
        g.Generate({{0, 0, 0}, {0.1f, 0, 0}, {1, 0, 0}, {3, 0, 0}},
                   [&](GameplayCube* cube) -> std::optional<float> {
                       asked.push_back(cube);
                       return cube == &g.cubes[2] ? c.footprint : 1.0f;
                   });
        // Cubes 0 and 1 share a cell and are not asked about. Cube 3 is asked, but its answer of 1
        // is too large to merge.
        EXPECT_EQ(asked, g.Cubes({2, 3})) << "only lone cells are measured";
        EXPECT_EQ(Listed(g.grid.CubesInCell(0, 0)), c.joins ? g.Cubes({0, 1, 2}) : g.Cubes({0, 1}));
        EXPECT_EQ(g.grid.CubesInCell(1, 0).empty(), c.joins);
        std::vector<GameplayCube*> near;
        // The reach of 0.01 is measured from the cube's own position at x 1, although a merged
        // cube is filed under cell 0.
        g.grid.GetCubesOfDistance({1, 0, 0}, 0.01f, near);
        EXPECT_EQ(near, g.Cubes({2})) << "a merged cube is still found where it stands";
    }
}

TEST(CubeGridTest, MergedCubesFollowTheCellsOwnInMergeOrder) {
    GridOfFour g;
    // One row: cube 2 at column 0, cube 1 at 1, cube 0 at 2, cube 3 at 3; all small but cube 1.
    // Column 0 joins column 1 before column 2 does; column 3's only neighbour was emptied.
    g.Generate({{2, 0, 0}, {1, 0, 0}, {0, 0, 0}, {3, 0, 0}},
               [&](GameplayCube* cube) -> std::optional<float> {
                   return cube == &g.cubes[1] ? 1.0f : 0.1f;
               });
    EXPECT_TRUE(g.grid.CubesInCell(0, 0).empty());
    // The cell grows from {1} to {1, 2} to {1, 2, 0}, its own cube staying in front.
    EXPECT_EQ(Listed(g.grid.CubesInCell(1, 0)), g.Cubes({1, 2, 0}));
    EXPECT_TRUE(g.grid.CubesInCell(2, 0).empty());
    EXPECT_EQ(Listed(g.grid.CubesInCell(3, 0)), g.Cubes({3}));
    std::vector<GameplayCube*> found;
    g.grid.GetCubesOfDistance({1, 0, 0}, 1.0f, found);
    // The limit is inclusive: cubes 2 and 0 are exactly 1 away, while cube 3 is 2 away.
    EXPECT_EQ(found, g.Cubes({1, 2, 0})) << "the query reads the cells as they were laid out";
    ASSERT_TRUE(g.grid.TryGetCubesAtPosition({2, 0, 0}, 1.0f, found));
    // This query returns whole cells without a distance test: columns 1 to 3 are read, and cube 2
    // is listed although it stands 2 away. The result also replaces the list left by the query
    // before.
    EXPECT_EQ(found, g.Cubes({1, 2, 0, 3}));
}

TEST(CubeGridTest, AForgottenCubeLeavesEveryQuery) {
    GridOfFour g;
    g.Generate({{0, 0, 0}, {1, 0, 0}, {1.2f, 0, 0}, {2, 0, 0}});
    // The remaining cubes keep their order, both in the full list and in the cell.
    g.grid.Forget(&g.cubes[1]);
    EXPECT_EQ(g.grid.AllCubes(), g.Cubes({0, 2, 3}));
    EXPECT_EQ(Listed(g.grid.CubesInCell(1, 0)), g.Cubes({2}));
    std::vector<GameplayCube*> found;
    g.grid.GetCubesOfDistance({1, 0, 0}, 1.0f, found);
    EXPECT_EQ(found, g.Cubes({0, 2, 3}));
    // A reach of 0 still reads the cell under the point, so cube 2 at x 1.2 is found from x 1.
    ASSERT_TRUE(g.grid.TryGetCubesAtPosition({1, 0, 0}, 0.0f, found));
    EXPECT_EQ(found, g.Cubes({2}));
}

}  // namespace
}  // namespace cf::test

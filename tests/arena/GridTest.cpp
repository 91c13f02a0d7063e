// The grid as the arena serves it: the cubes its level built, their scale as their footprint,
// destruction and an empty level. The arithmetic on its own is in CubeGridTest.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "platform/core/Log.h"
#include "support/TestLevel.h"

namespace cf::test {
namespace {

// Copies the cell into a vector because std::span has no operator==, while two vectors can be
// compared and printed by EXPECT_EQ.
std::vector<GameplayCube*> Listed(std::span<GameplayCube* const> cell) {
    return {cell.begin(), cell.end()};
}

using GridTest = LevelTest;

TEST_F(GridTest, DistanceQueryMatchesTheFullWindowScanInContentAndOrder) {
    // The query scans only the cells in reach; the authored window (cell size × distance × 10
    // cells) must give the same cubes in the same order, small merged cubes included.
    for (float cell : {0.63f, 0.8f, 0.25f}) {
        SCOPED_TRACE(cell);
        std::vector<CubeSpec> specs;
        for (int x = 0; x < 24; ++x) {
            for (int z = 0; z < 24; ++z) {
                // Scatters small cubes without a regular row or column, for example at (0, 0) and
                // at (1, 5), where 7 + 15 = 22. They may be filed in a neighbour's cell, so their
                // position and their cell can disagree.
                const bool small = (x * 7 + z * 3) % 11 == 0;
                specs.push_back(
                    {{x * cell, 0.0f, z * cell}, small ? glm::vec3(cell * 0.2f) : glm::vec3(cell)});
            }
        }
        ArenaSettings settings;
        settings.gridSizeXZ = cell;
        Build(specs, settings);
        for (float distance : {0.0f, 0.5f, 0.75f, 1.5f, 3.0f}) {
            for (glm::vec3 p : {glm::vec3(0.0f), glm::vec3(7.3f * cell, 0, 11.6f * cell),
                                glm::vec3(23.0f * cell, 0, 2.0f * cell)}) {
                int cx = 0;
                int cy = 0;
                ASSERT_TRUE(arena->TryGetGridPosition(p, cx, cy));
                // The reach is counted in cells, not in units. With cell 0.25 and distance 3 it is
                // ⌈7.5⌉ = 8 cells, or 2 units, so the window can cut off cubes that are within the
                // distance.
                const int r = static_cast<int>(std::ceil(cell * distance * 10.0f));
                std::vector<GameplayCube*> expected;
                // The window is half open: it includes cx - r but not cx + r. Clamping the upper
                // end to the width, not to width - 1, keeps the last column reachable. X runs
                // outside and Y inside, which sets the expected order.
                for (int x = std::clamp(cx - r, 0, arena->GridWidth());
                     x < std::clamp(cx + r, 0, arena->GridWidth()); ++x) {
                    for (int y = std::clamp(cy - r, 0, arena->GridHeight());
                         y < std::clamp(cy + r, 0, arena->GridHeight()); ++y) {
                        for (GameplayCube* cube : arena->CubesInCell(x, y)) {
                            const glm::vec3 c = cube->GetTransform().Position();
                            // Distance is measured on X and Z to the cube's own position, not to
                            // its cell, and a cube exactly at the limit counts.
                            if (std::hypot(p.x - c.x, p.z - c.z) <= distance) {
                                expected.push_back(cube);
                            }
                        }
                    }
                }
                EXPECT_EQ(arena->GetCubesOfDistance(p, distance), expected)
                    << "distance " << distance << " at " << p.x << "," << p.z;
            }
        }
        // A second arena is refused while one exists, so the whole level has to go before the next
        // cell size is built. The step lets the pending destruction take effect.
        engine.Destroy(&arena->GetGameObject());
        engine.Destroy(engine.FindObject("References"));
        engine.Destroy(engine.FindObject("Game"));
        Step();
    }
}

TEST_F(GridTest, CubesAtPositionListSideCellsBeforeTheCentre) {
    BuildLattice(3, 3);  // cube index = x * 3 + z
    std::vector<GameplayCube*> cubes;
    // With no distance the side probes land on the centre cell too, yet its cube is listed once.
    ASSERT_TRUE(arena->TryGetCubesAtPosition({1, 0, 1}, 0.0f, cubes));
    EXPECT_EQ(cubes, (std::vector<GameplayCube*>{CubeAt(4)}));

    // The order is x - 1, x + 1, z + 1, z - 1, then the centre: cubes 1, 7, 5, 3 and 4. The same
    // vector is passed again, so a call must replace its contents, not append.
    ASSERT_TRUE(arena->TryGetCubesAtPosition({1, 0, 1}, 1.0f, cubes));
    EXPECT_EQ(cubes,
              (std::vector<GameplayCube*>{CubeAt(1), CubeAt(7), CubeAt(5), CubeAt(3), CubeAt(4)}));

    // At a corner the probes that leave the grid add nothing.
    ASSERT_TRUE(arena->TryGetCubesAtPosition({0, 0, 0}, 1.0f, cubes));
    EXPECT_EQ(cubes, (std::vector<GameplayCube*>{CubeAt(3), CubeAt(1), CubeAt(0)}));

    // A centre outside the grid fails at once, although x + 5 would land in column 2, and the
    // cubes of the previous call are cleared.
    EXPECT_FALSE(arena->TryGetCubesAtPosition({-3, 0, 0}, 5.0f, cubes));
    EXPECT_TRUE(cubes.empty());
}

TEST_F(GridTest, LoneSmallCubesJoinTheFirstOccupiedNeighbour) {
    ArenaSettings settings;
    settings.gridSizeXZ = 0.63f;
    const glm::vec3 small{0.2f, 1.0f, 0.1f};
    // Row z = 0: a normal cube at column 0 with a small one at column 1 (goes left); a small
    // one at column 0 of row 2 with a normal one at column 1 (goes right); a small one alone
    // at column 4 of row 4 (stays).
    Build({{{0.0f, 0, 0.0f}},
           {{0.63f, 0, 0.0f}, small},
           {{0.0f, 0, 1.26f}, small},
           {{0.63f, 0, 1.26f}},
           {{2.52f, 0, 2.52f}, small}},
          settings);
    // A joining cube goes behind the one already there. In cell (1, 2) cube 3 comes before cube 2
    // although it was built later, so joining happens after the normal filing.
    EXPECT_EQ(Listed(arena->CubesInCell(0, 0)), (std::vector<GameplayCube*>{CubeAt(0), CubeAt(1)}));
    EXPECT_TRUE(arena->CubesInCell(1, 0).empty());
    EXPECT_TRUE(arena->CubesInCell(0, 2).empty());
    EXPECT_EQ(Listed(arena->CubesInCell(1, 2)), (std::vector<GameplayCube*>{CubeAt(3), CubeAt(2)}));
    EXPECT_EQ(Listed(arena->CubesInCell(4, 4)), (std::vector<GameplayCube*>{CubeAt(4)}));
}

TEST_F(GridTest, CubesOfDistance) {
    BuildLattice(5, 5);
    // A reach of ⌈0⌉ cells searches an empty window.
    EXPECT_TRUE(arena->GetCubesOfDistance({2, 3, 2}, 0.0f).empty());
    // The height of 3 is ignored. The reach is ⌈0.1⌉ = 1 cell, enough to include the centre cell
    // with cube 12 (2 * 5 + 2).
    EXPECT_EQ(arena->GetCubesOfDistance({2, 3, 2}, 0.01f),
              (std::vector<GameplayCube*>{CubeAt(12)}));
    EXPECT_TRUE(arena->GetCubesOfDistance({2.5f, 0, 2.2f}, 0.01f).empty());
    EXPECT_EQ(
        arena->GetCubesOfDistance({2, 0, 2}, 1.0f),
        (std::vector<GameplayCube*>{CubeAt(7), CubeAt(11), CubeAt(12), CubeAt(13), CubeAt(17)}));
    // A start outside the grid finds nothing, however large the distance; from inside, a huge
    // reach is cut to the grid and returns all 25 cubes.
    EXPECT_TRUE(arena->GetCubesOfDistance({-5, 0, 0}, 100.0f).empty());
    EXPECT_EQ(arena->GetCubesOfDistance({0, 0, 0}, 100000.0f).size(), 25u);

    // A destroyed cube leaves the query; its neighbours keep their order.
    const std::vector<GameplayCube*> around{CubeAt(7), CubeAt(11), CubeAt(13), CubeAt(17)};
    engine.Destroy(&CubeAt(12)->GetGameObject());
    Step();
    EXPECT_EQ(arena->GetCubesOfDistance({2, 0, 2}, 1.0f), around);
}

TEST_F(GridTest, SmallCellsSearchOnlyTheirWindow) {
    // Cell 0.2, distance 1: a reach of 2 cells (2 below the centre, 1 above), narrower than
    // the distance; 0.2 × 1 × 10 is exactly 2 in single precision.
    ArenaSettings settings;
    settings.gridSizeXZ = 0.2f;
    std::vector<CubeSpec> specs;
    for (int x = 0; x <= 10; ++x) {
        specs.push_back({{0.2f * static_cast<float>(x), 0, 0}});
    }
    Build(specs, settings);
    // The centre is column 5, so columns 3 to 6 are searched. Cubes 2, 7 and 8 lie within distance
    // 1 as well, but outside the window.
    const std::vector<GameplayCube*> found = arena->GetCubesOfDistance({1.0f, 0, 0}, 1.0f);
    EXPECT_EQ(found, (std::vector<GameplayCube*>{CubeAt(3), CubeAt(4), CubeAt(5), CubeAt(6)}));
}

TEST_F(GridTest, AnArenaWithoutCubesReportsItsScene) {
    // The capture has to exist before the build, since the message is logged while the level is
    // built.
    LogCapture log;
    Build({});
    EXPECT_TRUE(log.Contains("Arena 'Arena' in scene 'Main' has no cubes"));
    // Play without cubes must still work: queries come back empty, an explosion returns 0, and the
    // count of unowned cubes exists and stands at 0.
    StartPlaying();
    std::vector<GameplayCube*> cubes;
    EXPECT_FALSE(arena->TryGetCubesAtPosition({0, 0, 0}, 1.0f, cubes));
    EXPECT_TRUE(arena->GetCubesOfDistance({0, 0, 0}, 10.0f).empty());
    EXPECT_EQ(arena->ExplodeGround({0, 0, 0}, 10.0f, true, true), 0.0f);
    EXPECT_EQ(arena->EmptyDetail()->CurrentNumber(), 0);
}

}  // namespace
}  // namespace cf::test

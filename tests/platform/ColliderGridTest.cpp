/*
 * Tests ColliderGrid, a table from cell keys to lists of colliders, against a plain std::map and
 * against its own reserved capacity. One test toggles random pairs of cell and collider in both
 * containers and compares them cell by cell, order included. The other fills and empties the grid
 * repeatedly to show that freed links are taken up again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "platform/physics/ColliderGrid.h"

namespace cf {
namespace {

std::vector<Collider*> In(const ColliderGrid& grid, std::int64_t cell) {
    std::vector<Collider*> out;
    grid.ForEachIn(cell, [&out](Collider* c) { out.push_back(c); });
    return out;
}

// Cells close together share probe runs in the table; erasing from the middle of a run must
// leave every other cell findable, with its colliders in the order they came.
TEST(ColliderGrid, MatchesAPlainMapThroughInsertsErasesAndGrowth) {
    // Stand-ins: the grid only stores and compares the pointers.
    std::vector<int> bodies(3);
    auto collider = [&bodies](std::size_t i) { return reinterpret_cast<Collider*>(&bodies[i]); };

    ColliderGrid grid;
    std::map<std::int64_t, std::vector<Collider*>> expected;
    // The fixed seed repeats the same sequence on a later run, so a failure can be reproduced.
    std::mt19937 random(7);
    // 4001 cells times 3 bodies make 12003 pairs. Over 30000 rounds a pair comes up about 2.5
    // times on average, so inserts and erases both occur in plenty.
    std::uniform_int_distribution<std::int64_t> cellOf(0, 4000);
    std::uniform_int_distribution<std::size_t> bodyOf(0, bodies.size() - 1);
    for (int round = 0; round < 30000; ++round) {
        const std::int64_t cell = cellOf(random);
        Collider* c = collider(bodyOf(random));
        // The lookup creates an empty list for a new cell and the entry stays when its list
        // empties, so the comparisons also cover cells that must have become empty.
        std::vector<Collider*>& list = expected[cell];
        // A pair that is present is erased and an absent one inserted, so the grid is not given
        // the same collider twice in one cell.
        if (const auto at = std::find(list.begin(), list.end(), c); at != list.end()) {
            list.erase(at);
            grid.Erase(cell, c);
        } else {
            list.push_back(c);
            grid.Insert(cell, c);
        }
        // Comparing all cells is costly, so it happens at round 0 and every 3000 rounds after,
        // with a last full pass below the loop.
        if (round % 3000 == 0) {
            for (const auto& [key, colliders] : expected) {
                ASSERT_EQ(In(grid, key), colliders) << "cell " << key << ", round " << round;
            }
        }
    }
    for (const auto& [key, colliders] : expected) {
        EXPECT_EQ(In(grid, key), colliders) << "cell " << key;
    }
    grid.Erase(100000, collider(0));  // a cell never used: nothing happens
    EXPECT_TRUE(In(grid, 100000).empty());
}

TEST(ColliderGrid, ReservedLinksAreNeverOutgrownWithinTheReservation) {
    std::vector<int> bodies(64);
    ColliderGrid grid;
    // 64 bodies in 8 cells each need exactly 512 links, the whole reservation.
    grid.Reserve(512);
    const std::size_t capacity = grid.Capacity();
    for (int pass = 0; pass < 3; ++pass) {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            for (std::int64_t cell = 0; cell < 8; ++cell) {
                // The keys of a pass do not overlap: pass 0 uses 0 to 511, pass 1 uses 1000 to
                // 1511, pass 2 uses 2000 to 2511. Without reuse the three passes would need 1536
                // links.
                grid.Insert(1000 * pass + 8 * static_cast<std::int64_t>(i) + cell,
                            reinterpret_cast<Collider*>(&bodies[i]));
            }
        }
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            for (std::int64_t cell = 0; cell < 8; ++cell) {
                grid.Erase(1000 * pass + 8 * static_cast<std::int64_t>(i) + cell,
                           reinterpret_cast<Collider*>(&bodies[i]));
            }
        }
    }
    EXPECT_EQ(grid.Capacity(), capacity) << "erased links are used again";
}

}  // namespace
}  // namespace cf

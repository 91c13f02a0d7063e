#include <gtest/gtest.h>

#include "support/AllocationCounter.h"
#include "support/FiringArena.h"

namespace cf::test {
namespace {

/// Two turrets in a 40 × 40 arena firing pooled shots that paint cubes and splat, from a pool
/// the turrets grow at their start to every shot they can have in flight at once.
class SteadyPlay : public ::testing::Test, public FiringArena {
protected:
    static constexpr int kPoolSize = 8;

    SteadyPlay() : FiringArena(40, {{12.0f, 0.0f, 12.0f}, {27.0f, 0.0f, 27.0f}}, kPoolSize) {}
};

TEST_F(SteadyPlay, TurretsFiringPooledProjectilesAllocateNothingOnceWarm) {
    const std::size_t poolAtStart = resources->PoolSize(PoolTag());
    EXPECT_GT(poolAtStart, static_cast<std::size_t>(kPoolSize));
    // Warm-up: every pooled shot, its trails and its splat have flown a whole life, and the
    // hash cells and scratch buffers have reached their sizes.
    Play(12.0f);
    const int paintedBefore = HumanCubes();
    const float lastShot = turrets[0]->LastShotTime();

    AllocationCounter counter;
    counter.Start();
    Play(6.0f);
    const long allocations = counter.Stop();

    EXPECT_EQ(allocations, 0);
    // The counted frames really were play: shots kept coming, painted and went back.
    EXPECT_GT(turrets[0]->LastShotTime(), lastShot + 5.0f);
    EXPECT_GT(turrets[1]->LastShotTime(), lastShot + 5.0f);
    EXPECT_GT(paintedBefore, 0);
    EXPECT_GT(HumanCubes(), paintedBefore);
    EXPECT_EQ(resources->PoolSize(PoolTag()), poolAtStart) << "the pool never grew in play";
}

}  // namespace
}  // namespace cf::test

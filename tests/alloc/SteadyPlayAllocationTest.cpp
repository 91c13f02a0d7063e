#include <gtest/gtest.h>

#include <vector>

#include "combat/Projectile.h"
#include "platform/frame/FrameBuilder.h"
#include "platform/render/RenderFrame.h"
#include "support/AllocationCounter.h"
#include "support/FiringArena.h"

namespace cf::test {
namespace {

/// Two turrets in a 40 × 40 arena firing pooled shots that paint cubes and splat, from a pool
/// the turrets ask at their start for every shot they can have in flight at once.
class SteadyPlay : public ::testing::Test, public FiringArena {
protected:
    static constexpr int kPoolSize = 8;

    SteadyPlay() : FiringArena(40, {{12.0f, 0.0f, 12.0f}, {27.0f, 0.0f, 27.0f}}, kPoolSize) {}
};

TEST_F(SteadyPlay, TurretsFiringPooledProjectilesAllocateNothingOnceWarm) {
    // The pool fills over the first frames.
    Play(0.5f);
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

/// Sixteen turrets in an 80 × 80 arena, every frame stepped and drawn as in the window: shots
/// all over it, crossing cells of the collision hash they never were in, ending and coming
/// back from their pools with their trails and splats, while cubes keep being captured.
class CrowdedPlay : public ::testing::Test, public FiringArena {
protected:
    CrowdedPlay() : FiringArena(80, Lattice()) {}

    static std::vector<glm::vec3> Lattice() {
        std::vector<glm::vec3> points;
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                points.emplace_back(10.0f + 20.0f * static_cast<float>(i), 0.0f,
                                    10.0f + 20.0f * static_cast<float>(j));
            }
        }
        return points;
    }

    /// Plays and draws `frames` frames; returns those after which fewer shots were in flight
    /// than before.
    int Frames(int frames) {
        int shotsEnded = 0;
        for (int i = 0; i < frames; ++i) {
            const int live = Projectile::ProjectileCount();
            engine.Step(kFrame);
            builder.Build(engine, frame);
            frame.EndFrame();
            shotsEnded += Projectile::ProjectileCount() < live ? 1 : 0;
        }
        return shotsEnded;
    }

    FrameBuilder builder;
    RenderFrame frame;
};

TEST_F(CrowdedPlay, ManyShotsSteppedAndDrawnAllocateNothingOnceWarm) {
    Frames(30);  // the pool fills over the first frames
    const std::size_t poolAtStart = resources->PoolSize(PoolTag());
    // Twenty seconds: most of the arena is taken, so shots fly long and many are in flight.
    Frames(1200);
    const int paintedBefore = HumanCubes();

    AllocationCounter counter;
    counter.Start();
    const int framesWithShotsEnding = Frames(360);
    const long allocations = counter.Stop();

    EXPECT_EQ(allocations, 0);
    EXPECT_GT(Projectile::ProjectileCount(), 100) << "many shots in flight";
    EXPECT_GT(framesWithShotsEnding, 10);
    EXPECT_GT(HumanCubes(), paintedBefore) << "cubes kept being captured";
    EXPECT_EQ(resources->PoolSize(PoolTag()), poolAtStart) << "the pool never grew in play";
}

}  // namespace
}  // namespace cf::test

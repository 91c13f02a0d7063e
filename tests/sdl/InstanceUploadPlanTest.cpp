/*
 * Checks which instance ranges are sent to the GPU copy of a cube batch. A batch collects dirty
 * ranges and a version as cubes change; the plan compares them with the recorded GPU state and
 * chooses between nothing, merged ranges and a full upload. The helper plays the renderer's part,
 * so a test changes the batch, calls Upload and reads the plan. ClearDirty belongs after Upload,
 * and one test breaks that order on purpose.
 */
#include "platform/sdl/InstanceUploadPlan.h"

#include <gtest/gtest.h>

namespace cf {
namespace {

// A batch of `count` cubes whose GPU copy is current: what the renderer sees after a frame.
struct UploadedBatch {
    CubeBatch batch;
    GpuBatchState gpu;
    InstanceUploadPlan plan;

    // The marks are cleared only after the upload has read them, which leaves batch and GPU state
    // at the same version.
    explicit UploadedBatch(int count) {
        batch.instances.resize(static_cast<std::size_t>(count));
        batch.MarkAllDirty();
        Upload();
        batch.ClearDirty();
    }

    void Upload() {
        // The plan must be built before the GPU state is updated, since it works from the
        // difference. Capacity changes only on reallocation, so it can be larger than the count.
        plan.Build(batch, gpu);
        if (plan.reallocate) {
            gpu.capacity = static_cast<int>(batch.instances.size());
        }
        gpu.valid = true;
        gpu.count = static_cast<int>(batch.instances.size());
        gpu.version = batch.version;
    }
};

TEST(InstanceUploadPlan, FirstUploadSendsEverythingIntoANewBuffer) {
    CubeBatch batch;
    batch.instances.resize(600);
    InstanceUploadPlan plan;
    // A default GPU state holds no valid copy, so all 600 cubes go out although none is marked.
    plan.Build(batch, GpuBatchState{});
    EXPECT_TRUE(plan.reallocate);
    ASSERT_EQ(plan.ranges.size(), 1u);
    EXPECT_EQ(plan.ranges[0], (InstanceRange{0, 600}));
}

TEST(InstanceUploadPlan, UnchangedBatchSendsNothing) {
    UploadedBatch uploaded(600);
    uploaded.Upload();
    EXPECT_FALSE(uploaded.plan.reallocate);
    EXPECT_TRUE(uploaded.plan.ranges.empty());
}

TEST(InstanceUploadPlan, SendsOnlyChangedRangesSortedAndMerged) {
    struct Case {
        const char* what;
        std::vector<InstanceRange> marks;
        std::vector<InstanceRange> expected;
    };
    // Ranges are first index and count. {95, 8} covers 95 to 102 and {100, 10} covers 100 to 109,
    // which merge to 95 to 109, so {95, 15}. Cubes 10 and 20 have nine untouched cubes between
    // them and are sent as one range of 11. {-5, 6} reaches only cube 0 after clipping, and {590,
    // 50} stops at 599.
    const Case cases[] = {
        {"one cube", {{42, 1}}, {{42, 1}}},
        {"far apart stay apart", {{500, 2}, {10, 1}}, {{10, 1}, {500, 2}}},
        {"overlapping merge", {{100, 10}, {95, 8}}, {{95, 15}}},
        {"a small gap is bridged", {{10, 1}, {20, 1}}, {{10, 11}}},
        {"the same cube twice", {{7, 1}, {7, 1}}, {{7, 1}}},
        {"clipped to the batch", {{590, 50}, {-5, 6}}, {{0, 1}, {590, 10}}},
        {"empty marks send nothing", {{30, 0}}, {}},
    };
    for (const Case& c : cases) {
        UploadedBatch uploaded(600);
        for (const InstanceRange& mark : c.marks) {
            uploaded.batch.MarkDirty(mark.first, mark.count);
        }
        uploaded.Upload();
        EXPECT_FALSE(uploaded.plan.reallocate) << c.what;
        EXPECT_EQ(uploaded.plan.ranges, c.expected) << c.what;
    }
}

TEST(InstanceUploadPlan, ChangesAcrossFramesAreEachSentOnce) {
    UploadedBatch uploaded(600);
    uploaded.batch.Set(3, CubeInstance{});
    uploaded.Upload();
    uploaded.batch.ClearDirty();
    uploaded.batch.Set(400, CubeInstance{});
    uploaded.Upload();
    ASSERT_EQ(uploaded.plan.ranges.size(), 1u);
    // Cube 3 went out with the first upload and must not be sent again.
    EXPECT_EQ(uploaded.plan.ranges[0], (InstanceRange{400, 1}));
}

TEST(InstanceUploadPlan, MissedFrameFallsBackToAFullUpload) {
    UploadedBatch uploaded(600);
    // A change the renderer never drew, then the ranges are forgotten anyway.
    uploaded.batch.Set(3, CubeInstance{});
    uploaded.batch.ClearDirty();
    uploaded.batch.Set(400, CubeInstance{});
    // The version has moved on by more than the remaining mark explains. Sending cube 400 alone
    // would leave cube 3 outdated on the GPU, so the whole batch goes.
    uploaded.Upload();
    ASSERT_EQ(uploaded.plan.ranges.size(), 1u);
    EXPECT_EQ(uploaded.plan.ranges[0], (InstanceRange{0, 600}));
}

TEST(InstanceUploadPlan, ResizedBatchIsSentWhole) {
    UploadedBatch grown(600);
    // Nothing is marked; the changed size alone forces the full upload. 700 cubes exceed the
    // capacity of 600 and need a new buffer, while the 550 below still fit in the old one.
    grown.batch.instances.resize(700);
    grown.Upload();
    EXPECT_TRUE(grown.plan.reallocate);
    EXPECT_EQ(grown.plan.InstanceCount(), 700);

    UploadedBatch shrunk(600);
    shrunk.batch.instances.resize(550);
    shrunk.Upload();
    EXPECT_FALSE(shrunk.plan.reallocate);
    EXPECT_EQ(shrunk.plan.InstanceCount(), 550);
}

TEST(CubeBatch, NeighbouringMarksExtendOneRange) {
    CubeBatch batch;
    batch.instances.resize(100);
    for (int i = 10; i < 20; ++i) {
        batch.Set(i, CubeInstance{});
    }
    // The ten calls above built one range over 10 to 19. This mark covers 15 to 24 and extends it
    // to 10 to 24, so {10, 15}.
    batch.MarkDirty(15, 10);
    ASSERT_EQ(batch.dirty.size(), 1u);
    EXPECT_EQ(batch.dirty[0], (InstanceRange{10, 15}));
    // Ten Set calls and one MarkDirty raise the version by one each, even where the ranges merge.
    EXPECT_EQ(batch.version, 11u);
}

}  // namespace
}  // namespace cf

#pragma once

#include "platform/render/RenderFrame.h"

#include <cstdint>
#include <vector>

namespace cf {

/// What the GPU holds for one cube batch.
struct GpuBatchState {
    bool valid = false;
    int capacity = 0;
    int count = 0;
    std::uint64_t version = 0;
};

/// Which instances of a batch to send this frame.
struct InstanceUploadPlan {
    /// The buffer must grow to hold the batch before anything is written.
    bool reallocate = false;
    /// Sorted, disjoint ranges to write with glBufferSubData.
    std::vector<InstanceRange> ranges;

    /// Fills the plan (reusing its storage) for bringing `gpu` up to date with `batch`.
    void Build(const CubeBatch& batch, const GpuBatchState& gpu);
    /// Number of instances the plan writes.
    int InstanceCount() const;
};

/// Ranges closer than this are sent as one: a few extra bytes beat another call.
inline constexpr int kInstanceRangeMergeGap = 16;

}  // namespace cf

/*
 * Works out which instances of a cube batch must be written to bring the GPU copy up to date.
 * Whenever the recorded dirty ranges cannot describe the difference, the plan falls back to the
 * whole batch. Otherwise it clamps them to the batch, sorts them and merges near neighbours.
 */
#include "platform/sdl/InstanceUploadPlan.h"

#include <algorithm>

namespace cf {

void InstanceUploadPlan::Build(const CubeBatch& batch, const GpuBatchState& gpu) {
    ranges.clear();
    const int count = static_cast<int>(batch.instances.size());
    reallocate = !gpu.valid || count > gpu.capacity;
    const auto uploadAll = [&] {
        if (count > 0) {
            ranges.push_back({0, count});
        }
    };
    // A changed count means instances were added, removed or moved: the ranges cannot say which.
    if (reallocate || count != gpu.count) {
        uploadAll();
        return;
    }
    // With equal count and version the plan stays empty and nothing is written.
    if (batch.version == gpu.version) {
        return;
    }
    // The ranges start after the GPU copy was made (a skipped frame): they miss changes.
    if (batch.dirtySince != gpu.version) {
        uploadAll();
        return;
    }
    for (const InstanceRange& range : batch.dirty) {
        const int first = std::max(range.first, 0);
        const int end = std::min(range.first + range.count, count);
        if (end > first) {
            ranges.push_back({first, end - first});
        }
    }
    std::sort(ranges.begin(), ranges.end(),
              [](const InstanceRange& a, const InstanceRange& b) { return a.first < b.first; });
    std::size_t merged = 0;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        if (merged > 0) {
            InstanceRange& last = ranges[merged - 1];
            const int lastEnd = last.first + last.count;
            if (ranges[i].first <= lastEnd + kInstanceRangeMergeGap) {
                // Sorting orders only the starts, so max keeps a longer earlier range whole. {0,
                // 10} and {20, 5} become {0, 25}, as 20 <= 10 + 16.
                last.count = std::max(lastEnd, ranges[i].first + ranges[i].count) - last.first;
                continue;
            }
        }
        ranges[merged++] = ranges[i];
    }
    ranges.resize(merged);
}

int InstanceUploadPlan::InstanceCount() const {
    int total = 0;
    for (const InstanceRange& range : ranges) {
        total += range.count;
    }
    return total;
}

}  // namespace cf

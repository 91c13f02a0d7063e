#pragma once

namespace cf {

/// Heap calls of this executable so far, counted where they reach the C library's allocator:
/// malloc, calloc, realloc, the aligned forms and `operator new` (which comes down to malloc),
/// whoever makes them (the game, the standard library, SQLite). Linking this in replaces the
/// allocator's entry points, so only tests and benchmarks that measure allocations link it.
long AllocationCount();

/// Counts the heap calls made between `Start` and `Stop`.
class AllocationCounter {
public:
    void Start() { start_ = AllocationCount(); }
    /// The heap calls made since `Start`.
    long Stop() const { return AllocationCount() - start_; }

private:
    long start_ = 0;
};

}  // namespace cf

#pragma once

namespace cf::test {

/// Counts the heap allocations of this executable between `Start` and `Stop`. The suite
/// replaces the global allocation operators, so it has an executable of its own.
class AllocationCounter {
public:
    void Start();
    /// Stops counting; the allocations made since `Start`.
    long Stop();
};

}  // namespace cf::test

#pragma once

namespace cf::bench {

/// Heap allocations made by this executable so far; the benchmark replaces `operator new`.
long AllocationCount();

}  // namespace cf::bench

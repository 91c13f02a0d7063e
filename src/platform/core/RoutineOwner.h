#pragma once

#include <cstdint>

namespace cf {

/// What timed routines run for: they stop with it. The scheduler counts an owner's routines,
/// so stopping all of them costs nothing when there are none.
class RoutineOwner {
protected:
    RoutineOwner() = default;
    ~RoutineOwner() = default;

private:
    friend class RoutineScheduler;
    /// Routines of this owner not yet stopped.
    std::uint32_t routines_ = 0;
};

}  // namespace cf

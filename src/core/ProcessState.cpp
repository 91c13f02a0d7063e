/*
 * Holds the one process-wide state object, built on first use and replaced whole by a reset.
 */
#include "core/ProcessState.h"

namespace cf {
namespace {
ProcessState& Storage() {
    static ProcessState state;
    return state;
}
}  // namespace

ProcessState& Process() {
    return Storage();
}

void ResetProcessState(std::uint32_t seed) {
    Storage() = ProcessState{};
    Storage().random.seed(seed);
}

}  // namespace cf

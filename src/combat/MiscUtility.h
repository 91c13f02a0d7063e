#pragma once

#include <random>
#include <utility>
#include <vector>

namespace cf {

/// Small helpers shared by input and effects: the pointer-over-UI test and shuffles drawn
/// from the one process-wide random generator.
class MiscUtility {
public:
    MiscUtility() = delete;

    /// Whether a UI element is under the current pointer (the current touch on a phone).
    static bool IsPointerOverUIObject();
    /// The process-wide generator every shuffle draws from.
    static std::mt19937& Rng();

    /// Shuffles in place: from the back, each element swaps with one drawn from those not
    /// yet placed, itself included.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        std::size_t n = list.size();
        while (n > 1) {
            std::uniform_int_distribution<std::size_t> pick(0, n - 1);
            const std::size_t k = pick(Rng());
            --n;
            std::swap(list[k], list[n]);
        }
    }
};

}  // namespace cf

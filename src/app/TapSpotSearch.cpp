#include "app/TapSpotSearch.h"

#include <algorithm>
#include <cmath>

#include "arena/CubeGameplayManager.h"
#include "arena/GameplayCube.h"
#include "arena/Territory.h"
#include "platform/scene/Transform.h"

namespace cf {
namespace {

bool IsUnowned(const GameplayCube& cube) {
    return Territory::IsNeutral(cube.GameplayPlayerReference());
}

// The lattice column (or row) at `offset` from the grid's corner, rounded by `round` and kept
// within [0, count - 1] or one past either end.
template <typename Round>
int LatticeIndex(float offset, float spacing, int count, Round round) {
    // Clamping comes before the cast, so a far offset cannot overflow the int. The extra step past
    // either end lets the caller's range come out empty: beyond the far edge of 5 columns the
    // start is 5 and the end is cut to 4.
    return static_cast<int>(std::clamp(round(offset / spacing), -1.0f, static_cast<float>(count)));
}

}  // namespace

std::size_t TapSpotSearch::UnownedWithin(const CubeGameplayManager& arena, glm::vec3 centre,
                                         float reach, std::vector<GameplayCube*>& found) {
    arena.GetCubesOfDistance(centre, reach, found);
    return static_cast<std::size_t>(std::count_if(
        found.begin(), found.end(), [](const GameplayCube* cube) { return IsUnowned(*cube); }));
}

std::optional<glm::vec3> TapSpotSearch::Best(const CubeGameplayManager& arena, float reach) {
    const std::vector<GameplayCube*>& cubes = arena.AllCubes();
    // Rounds up so that an odd last cell gets a point: widths 7 and 8 both give 4 columns, at
    // cells 0, 2, 4 and 6.
    const int columns = (arena.GridWidth() + 1) / 2;
    const int rows = (arena.GridHeight() + 1) / 2;
    if (arena.Id() != arena_ || reach != reach_ || cubes.size() != unowned_.size() ||
        columns != columns_ || rows != rows_) {
        // These are stored before CountAll runs, because it and Point read them.
        arena_ = arena.Id();
        reach_ = reach;
        columns_ = columns;
        rows_ = rows;
        CountAll(arena);
    } else {
        for (std::size_t i = 0; i < cubes.size(); ++i) {
            const std::uint8_t unowned = IsUnowned(*cubes[i]) ? 1 : 0;
            if (unowned != unowned_[i]) {
                unowned_[i] = unowned;
                MarkAround(arena, cubes[i]->GetTransform().Position());
            }
        }
        // Recounting waits until all changed cubes have been marked, so a point near several
        // captures is counted once.
        for (const std::size_t index : recount_) {
            counts_[index] = UnownedWithin(arena, Point(arena, index), reach_, found_);
            marked_[index] = 0;
        }
        recount_.clear();
    }

    std::size_t best = 0;
    std::size_t bestCount = 0;
    for (std::size_t index = 0; index < counts_.size(); ++index) {
        if (counts_[index] > bestCount) {
            bestCount = counts_[index];
            best = index;
        }
    }
    if (bestCount > 0) {
        return Point(arena, best);
    }
    // Only lone stragglers between lattice points are left: aim at any of them.
    for (GameplayCube* cube : cubes) {
        if (IsUnowned(*cube)) {
            return cube->GetTransform().Position();
        }
    }
    return std::nullopt;
}

// Undoes the column by column index: with 4 rows, index 9 is column 2, row 1, which is grid cell
// (4, 2).
glm::vec3 TapSpotSearch::Point(const CubeGameplayManager& arena, std::size_t index) const {
    const auto rows = static_cast<std::size_t>(rows_);
    return arena.GetWorldPositionFromGrid(static_cast<int>(index / rows) * 2,
                                          static_cast<int>(index % rows) * 2) +
           glm::vec3(0, arena.CubeY(), 0);
}

void TapSpotSearch::CountAll(const CubeGameplayManager& arena) {
    const std::vector<GameplayCube*>& cubes = arena.AllCubes();
    unowned_.resize(cubes.size());
    for (std::size_t i = 0; i < cubes.size(); ++i) {
        unowned_[i] = IsUnowned(*cubes[i]) ? 1 : 0;
    }
    const std::size_t points = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    counts_.resize(points);
    marked_.assign(points, 0);
    recount_.clear();
    for (std::size_t index = 0; index < points; ++index) {
        counts_[index] = UnownedWithin(arena, Point(arena, index), reach_, found_);
    }
}

// With cell size 1 and reach 3 the span is 4 and the spacing 2, so a cube 10 from the corner marks
// columns ceil(6 / 2) = 3 to floor(14 / 2) = 7, grid size permitting.
void TapSpotSearch::MarkAround(const CubeGameplayManager& arena, glm::vec3 at) {
    // A cube a touch takes lies within its reach; a cell more covers any rounding.
    const float span = reach_ + arena.GridSizeXZ();
    const float spacing = 2.0f * arena.GridSizeXZ();
    const float x = at.x - arena.MinX();
    const float z = at.z - arena.MinZ();
    auto up = [](float v) { return std::ceil(v); };
    auto down = [](float v) { return std::floor(v); };
    const int c0 = std::max(0, LatticeIndex(x - span, spacing, columns_, up));
    const int c1 = std::min(columns_ - 1, LatticeIndex(x + span, spacing, columns_, down));
    const int r0 = std::max(0, LatticeIndex(z - span, spacing, rows_, up));
    const int r1 = std::min(rows_ - 1, LatticeIndex(z + span, spacing, rows_, down));
    for (int c = c0; c <= c1; ++c) {
        for (int r = r0; r <= r1; ++r) {
            const std::size_t index =
                static_cast<std::size_t>(c) * static_cast<std::size_t>(rows_) +
                static_cast<std::size_t>(r);
            if (marked_[index] == 0) {
                marked_[index] = 1;
                recount_.push_back(index);
            }
        }
    }
}

}  // namespace cf

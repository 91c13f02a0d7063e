#include "arena/CubeGrid.h"

#include <algorithm>
#include <cmath>

#include "arena/Rounding.h"

namespace cf {

namespace {

// No cell, or no cube.
constexpr std::uint32_t kNone = static_cast<std::uint32_t>(-1);

float HorizontalDistance(glm::vec3 a, glm::vec3 b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// ⌈extent / cell⌉ + 1, kept within int range for degenerate authored sizes. The quotient is
// taken in single precision like the cell of a position: in double, a lattice of 0.63 cells
// often comes out a hair above a whole number and gains an empty column.
int CellCount(float extent, float cell) {
    const float cells = std::ceil(extent / cell);
    return static_cast<int>(std::clamp(cells, 0.0f, 1.0e7f)) + 1;
}

}  // namespace

std::vector<CubeGrid::Misfiled> CubeGrid::Generate(std::span<const glm::vec3> positions,
                                                   const Footprint& footprint) {
    width_ = 0;
    height_ = 0;
    placedCubes_.clear();
    placedAt_.clear();
    placedOwners_.clear();
    placedStart_.clear();
    placedSlack_ = 0.0f;
    std::vector<Misfiled> misfiled;
    const std::size_t count = std::min(positions.size(), allCubes_.size());
    if (count == 0) {
        return misfiled;
    }
    cubeY_ = positions.front().y;
    minX_ = maxX_ = positions.front().x;
    minZ_ = maxZ_ = positions.front().z;
    for (std::size_t i = 0; i < count; ++i) {
        minX_ = std::min(minX_, positions[i].x);
        maxX_ = std::max(maxX_, positions[i].x);
        minZ_ = std::min(minZ_, positions[i].z);
        maxZ_ = std::max(maxZ_, positions[i].z);
    }
    width_ = CellCount(maxX_ - minX_, cellSize_);
    height_ = CellCount(maxZ_ - minZ_, cellSize_);
    const std::size_t cells = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    std::vector<std::uint32_t> cellOf(count, kNone);
    std::vector<std::uint32_t> sizes(cells, 0);
    for (std::size_t i = 0; i < count; ++i) {
        int x = 0;
        int y = 0;
        if (TryGetGridPosition(positions[i], x, y)) {
            cellOf[i] = static_cast<std::uint32_t>(CellIndex(x, y));
            ++sizes[cellOf[i]];
        } else {
            misfiled.push_back({allCubes_[i], x, y});
        }
    }
    // Only a cube alone in its cell may merge. Their footprints are measured in the cubes'
    // own order, which is the order they sit in memory: in cell order a large arena would
    // fetch every cube from far away.
    std::vector<std::uint32_t> smallLone(cells, kNone);
    for (std::size_t i = 0; i < count && footprint; ++i) {
        if (cellOf[i] != kNone && sizes[cellOf[i]] == 1) {
            const std::optional<float> size = footprint(allCubes_[i]);
            if (size && !(*size > MinVolumeAllowed())) {
                smallLone[cellOf[i]] = static_cast<std::uint32_t>(i);
            }
        }
    }
    const std::vector<Move> moves = MergeSmallLoneCubes(sizes, smallLone);

    // placedStart_[i + 1] starts at cell i's first entry and counts up to its end as the cell
    // fills, which leaves it at the start of cell i + 1.
    placedStart_.assign(cells + 1, 0);
    for (std::size_t i = 1; i < cells; ++i) {
        placedStart_[i + 1] = placedStart_[i] + sizes[i - 1];
    }
    const std::size_t filed = placedStart_[cells] + sizes[cells - 1];
    placedCubes_.resize(filed);
    placedAt_.resize(filed);
    placedOwners_.assign(filed, nullptr);
    auto place = [&](std::uint32_t cube, std::uint32_t cell) {
        const std::uint32_t at = placedStart_[cell + 1]++;
        const glm::vec3 p = positions[cube];
        const glm::vec3 centre = GetWorldPositionFromGrid(static_cast<int>(cell) / height_,
                                                          static_cast<int>(cell) % height_);
        placedCubes_[at] = allCubes_[cube];
        placedAt_[at] = {p.x, p.z};
        placedSlack_ = std::max({placedSlack_, std::abs(p.x - centre.x), std::abs(p.z - centre.z)});
    };
    // Each cell's own cubes in cube order, then those merged into it in merge order. A cell
    // emptied by a merge held only the cube that left it.
    for (std::size_t i = 0; i < count; ++i) {
        if (cellOf[i] != kNone && sizes[cellOf[i]] != 0) {
            place(static_cast<std::uint32_t>(i), cellOf[i]);
        }
    }
    for (const Move& m : moves) {
        place(m.cube, m.cell);
    }
    return misfiled;
}

std::vector<CubeGrid::Move> CubeGrid::MergeSmallLoneCubes(
    std::vector<std::uint32_t>& sizes, const std::vector<std::uint32_t>& smallLone) const {
    std::vector<Move> moves;
    for (int x = 0; x < width_; ++x) {
        for (int y = 0; y < height_; ++y) {
            const std::size_t cell = CellIndex(x, y);
            // Merging only fills cells that hold cubes, so a lone cell here was lone at filing.
            if (sizes[cell] != 1 || smallLone[cell] == kNone) {
                continue;
            }
            const int neighbours[4][3] = {{x - 1, y, x > 0},
                                          {x + 1, y, x + 1 < width_},
                                          {x, y - 1, y > 0},
                                          {x, y + 1, y + 1 < height_}};
            for (const auto& n : neighbours) {
                if (n[2] == 0) {
                    continue;
                }
                const std::size_t target = CellIndex(n[0], n[1]);
                if (sizes[target] != 0) {
                    ++sizes[target];
                    sizes[cell] = 0;
                    moves.push_back({smallLone[cell], static_cast<std::uint32_t>(target)});
                    break;
                }
            }
        }
    }
    return moves;
}

std::span<GameplayCube* const> CubeGrid::CubesInCell(int x, int y) const {
    if (!IsPositionInGrid(x, y)) {
        return {};
    }
    return Cell(CellIndex(x, y));
}

int CubeGrid::CellAlong(float offset) const {
    // A shot looks up five cells a step: the quotient is taken as a product with the
    // reciprocal, a few units in the last place off the division's. Only within a hair of a
    // half, where the two could round apart, is the division made, so every cell is the one
    // the division gives.
    const float product = offset * inverseCellSize_;
    const float fraction = product - std::floor(product);
    const float margin = (std::abs(product) + 1.0f) * 1.0e-6f;
    if (std::abs(fraction - 0.5f) <= margin) {
        return RoundHalfEven(offset / cellSize_);
    }
    return RoundHalfEven(product);
}

bool CubeGrid::TryGetGridPosition(glm::vec3 position, int& x, int& y) const {
    x = CellAlong(position.x - minX_);
    y = CellAlong(position.z - minZ_);
    return IsPositionInGrid(x, y);
}

bool CubeGrid::IsPositionInGrid(int x, int y) const {
    return x >= 0 && x < width_ && y >= 0 && y < height_;
}

glm::vec3 CubeGrid::GetWorldPositionFromGrid(int x, int y) const {
    return {minX_ + static_cast<float>(x) * cellSize_, 0.0f,
            minZ_ + static_cast<float>(y) * cellSize_};
}

bool CubeGrid::TryGetCubesAtPosition(glm::vec3 position, float extraRadiCheck,
                                     std::vector<GameplayCube*>& cubes) const {
    cubes.clear();
    return VisitCubesAtPosition(position, extraRadiCheck, [this, &cubes](std::uint32_t place) {
        cubes.push_back(placedCubes_[place]);
    });
}

void CubeGrid::SetOwner(const GameplayCube* cube, glm::vec3 position,
                        const GameplayPlayerReference* owner) {
    int x = 0;
    int y = 0;
    TryGetGridPosition(position, x, y);
    // A merged small cube sits a cell off its own; anything else (a cube moved by hand) is
    // found by a scan, which a capture can afford.
    const int cells[5][2] = {{x, y}, {x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
    for (const auto& [cellX, cellY] : cells) {
        if (!IsPositionInGrid(cellX, cellY)) {
            continue;
        }
        const std::size_t cell = static_cast<std::size_t>(CellIndex(cellX, cellY));
        for (std::uint32_t i = placedStart_[cell]; i != placedStart_[cell + 1]; ++i) {
            if (placedCubes_[i] == cube) {
                placedOwners_[i] = owner;
                return;
            }
        }
    }
    const auto at = std::find(placedCubes_.begin(), placedCubes_.end(), cube);
    if (at != placedCubes_.end()) {
        placedOwners_[static_cast<std::size_t>(at - placedCubes_.begin())] = owner;
    }
}

void CubeGrid::GetCubesOfDistance(glm::vec3 position, float maxDistance,
                                  std::vector<GameplayCube*>& found) const {
    found.clear();
    int cx = 0;
    int cy = 0;
    if (!TryGetGridPosition(position, cx, cy)) {
        return;
    }
    // The reach multiplies rather than divides by the cell size, in single precision.
    const float reachCells = std::ceil(cellSize_ * maxDistance * 10.0f);
    // Cells further than the distance, plus the one a merged small cube may sit off its own,
    // hold no cube that passes the distance test: scanning them changes neither the result nor
    // its order, only the cost (a 1.5 reach at 0.63 would scan 20×20 cells instead of 10×10).
    const float needed = std::ceil(maxDistance / cellSize_) + 2.0f;
    const int r = static_cast<int>(std::clamp(std::min(reachCells, needed), -1.0f,
                                              static_cast<float>(std::max(width_, height_))));
    const int x0 = std::clamp(cx - r, 0, width_);
    const int x1 = std::clamp(cx + r, 0, width_);
    const int y0 = std::clamp(cy - r, 0, height_);
    const int y1 = std::clamp(cy + r, 0, height_);
    // Within that square only the cells whose slack-widened box meets the circle can hold a
    // passing cube; the margin keeps rounding from ever dropping one.
    const float g = cellSize_;
    const float slack = placedSlack_ + 1.0e-3f * g;
    auto cellsFrom = [g](float offset, int cells) {
        return static_cast<int>(
            std::clamp(std::ceil(offset / g), -1.0f, static_cast<float>(cells)));
    };
    auto cellsTo = [g](float offset, int cells) {
        return static_cast<int>(
                   std::clamp(std::floor(offset / g), -1.0f, static_cast<float>(cells))) +
               1;
    };
    const float xOffset = position.x - minX_;
    const float z = position.z - minZ_;
    const int xa = std::max(x0, cellsFrom(xOffset - maxDistance - slack, width_));
    const int xb = std::min(x1, cellsTo(xOffset + maxDistance + slack, width_));
    for (int x = xa; x < xb; ++x) {
        const float dx =
            std::max(0.0f, std::abs(position.x - (minX_ + static_cast<float>(x) * g)) - slack);
        if (dx > maxDistance) {
            continue;
        }
        const float half = std::sqrt(maxDistance * maxDistance - dx * dx) + slack;
        const int ya = std::max(y0, cellsFrom(z - half, height_));
        const int yb = std::min(y1, cellsTo(z + half, height_));
        if (ya >= yb) {
            continue;
        }
        const std::uint32_t end = placedStart_[CellIndex(x, yb - 1) + 1];
        for (std::uint32_t i = placedStart_[CellIndex(x, ya)]; i != end; ++i) {
            const glm::vec3 at{placedAt_[i].x, 0.0f, placedAt_[i].z};
            if (HorizontalDistance(position, at) <= maxDistance) {
                found.push_back(placedCubes_[i]);
            }
        }
    }
}

void CubeGrid::Forget(const GameplayCube* cube) {
    // Rare (a level animation removing a cube): a full pass is fine here.
    const auto at = std::find(placedCubes_.begin(), placedCubes_.end(), cube);
    if (at != placedCubes_.end()) {
        const auto index = static_cast<std::uint32_t>(at - placedCubes_.begin());
        placedCubes_.erase(at);
        placedAt_.erase(placedAt_.begin() + index);
        placedOwners_.erase(placedOwners_.begin() + index);
        // Every cell after the cube's starts one place earlier.
        for (std::uint32_t& start : placedStart_) {
            start -= start > index ? 1 : 0;
        }
    }
    std::erase(allCubes_, cube);
}

}  // namespace cf

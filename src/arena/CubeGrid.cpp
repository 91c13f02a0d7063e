#include "arena/CubeGrid.h"

#include <algorithm>
#include <cmath>

#include "arena/Rounding.h"

namespace cf {

namespace {

const std::vector<GameplayCube*> kNoCubes;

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
    cells_.clear();
    placed_.clear();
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
    std::vector<std::vector<Placed>> filed(static_cast<std::size_t>(width_) *
                                           static_cast<std::size_t>(height_));
    constexpr std::size_t kNoCell = static_cast<std::size_t>(-1);
    std::vector<std::size_t> cellOf(count, kNoCell);
    for (std::size_t i = 0; i < count; ++i) {
        int x = 0;
        int y = 0;
        if (TryGetGridPosition(positions[i], x, y)) {
            cellOf[i] = CellIndex(x, y);
            filed[cellOf[i]].push_back({allCubes_[i], positions[i].x, positions[i].z});
        } else {
            misfiled.push_back({allCubes_[i], x, y});
        }
    }
    // Only a cube alone in its cell may merge. Their footprints are measured in the cubes'
    // own order, which is the order they sit in memory: in cell order a large arena would
    // fetch every cube from far away.
    std::vector<std::optional<float>> loneFootprints(filed.size());
    for (std::size_t i = 0; i < count && footprint; ++i) {
        if (cellOf[i] != kNoCell && filed[cellOf[i]].size() == 1) {
            loneFootprints[cellOf[i]] = footprint(allCubes_[i]);
        }
    }
    MergeSmallLoneCubes(filed, loneFootprints);

    cells_.assign(filed.size(), {});
    placedStart_.assign(filed.size() + 1, 0);
    placed_.reserve(count);
    for (int x = 0; x < width_; ++x) {
        for (int y = 0; y < height_; ++y) {
            const std::size_t i = CellIndex(x, y);
            const glm::vec3 centre = GetWorldPositionFromGrid(x, y);
            for (const Placed& p : filed[i]) {
                cells_[i].push_back(p.cube);
                placed_.push_back(p);
                placedSlack_ =
                    std::max({placedSlack_, std::abs(p.x - centre.x), std::abs(p.z - centre.z)});
            }
            placedStart_[i + 1] = static_cast<std::uint32_t>(placed_.size());
        }
    }
    return misfiled;
}

void CubeGrid::MergeSmallLoneCubes(std::vector<std::vector<Placed>>& cells,
                                   const std::vector<std::optional<float>>& loneFootprints) {
    for (int x = 0; x < width_; ++x) {
        for (int y = 0; y < height_; ++y) {
            std::vector<Placed>& cell = cells[CellIndex(x, y)];
            if (cell.size() != 1) {
                continue;
            }
            // Merging only fills cells that hold cubes, so a lone cell here was lone at filing.
            const std::optional<float>& size = loneFootprints[CellIndex(x, y)];
            if (!size || *size > MinVolumeAllowed()) {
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
                std::vector<Placed>& target = cells[CellIndex(n[0], n[1])];
                if (!target.empty()) {
                    target.push_back(cell.front());
                    cell.clear();
                    break;
                }
            }
        }
    }
}

const std::vector<GameplayCube*>& CubeGrid::CubesInCell(int x, int y) const {
    return IsPositionInGrid(x, y) ? cells_[CellIndex(x, y)] : kNoCubes;
}

bool CubeGrid::TryGetGridPosition(glm::vec3 position, int& x, int& y) const {
    x = RoundHalfEven((position.x - minX_) / cellSize_);
    y = RoundHalfEven((position.z - minZ_) / cellSize_);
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
    int cx = 0;
    int cy = 0;
    if (!TryGetGridPosition(position, cx, cy)) {
        return false;
    }
    const glm::vec3 probes[4] = {{-extraRadiCheck, 0.0f, 0.0f},
                                 {extraRadiCheck, 0.0f, 0.0f},
                                 {0.0f, 0.0f, extraRadiCheck},
                                 {0.0f, 0.0f, -extraRadiCheck}};
    for (const glm::vec3& offset : probes) {
        int x = 0;
        int y = 0;
        if (TryGetGridPosition(position + offset, x, y) && (x != cx || y != cy)) {
            const std::vector<GameplayCube*>& cell = cells_[CellIndex(x, y)];
            cubes.insert(cubes.end(), cell.begin(), cell.end());
        }
    }
    const std::vector<GameplayCube*>& centre = cells_[CellIndex(cx, cy)];
    cubes.insert(cubes.end(), centre.begin(), centre.end());
    return true;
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
        const Placed* begin = placed_.data() + placedStart_[CellIndex(x, ya)];
        const Placed* end = placed_.data() + placedStart_[CellIndex(x, yb - 1) + 1];
        for (const Placed* placed = begin; placed != end; ++placed) {
            const glm::vec3 at{placed->x, 0.0f, placed->z};
            if (HorizontalDistance(position, at) <= maxDistance) {
                found.push_back(placed->cube);
            }
        }
    }
}

void CubeGrid::Forget(const GameplayCube* cube) {
    // Rare (a level animation removing a cube): a full pass is fine here.
    for (std::vector<GameplayCube*>& cell : cells_) {
        std::erase(cell, cube);
    }
    const auto at = std::find_if(placed_.begin(), placed_.end(),
                                 [cube](const Placed& p) { return p.cube == cube; });
    if (at != placed_.end()) {
        const auto index = static_cast<std::uint32_t>(at - placed_.begin());
        placed_.erase(at);
        // Every cell after the cube's starts one place earlier.
        for (std::uint32_t& start : placedStart_) {
            start -= start > index ? 1 : 0;
        }
    }
    std::erase(allCubes_, cube);
}

}  // namespace cf

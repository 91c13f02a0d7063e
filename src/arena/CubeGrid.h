#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace cf {

class GameplayCube;
class GameplayPlayerReference;

/// The arena's cubes filed in square cells over the horizontal plane, and the spatial queries
/// on them. Filed once; cubes hop up and down afterwards but keep their cell. The grid only
/// files and hands back the cubes: it never looks into them.
class CubeGrid {
public:
    /// Width plus depth of the meshes of a cube; none when it has no mesh.
    using Footprint = std::function<std::optional<float>(GameplayCube*)>;
    /// A cube whose position fell outside the grid while filing, and the cell it got.
    struct Misfiled {
        GameplayCube* cube = nullptr;
        int x = 0;
        int y = 0;
    };

    /// `cellSize` is greater than 0.
    explicit CubeGrid(float cellSize) : cellSize_(cellSize), inverseCellSize_(1.0f / cellSize) {}

    float CellSize() const { return cellSize_; }
    /// Footprint at or below which a lone cube joins a neighbouring cell.
    float MinVolumeAllowed() const { return cellSize_ * 0.5f; }
    float MinX() const { return minX_; }
    float MinZ() const { return minZ_; }
    float MaxX() const { return maxX_; }
    float MaxZ() const { return maxZ_; }
    void SetMinX(float v) { minX_ = v; }
    void SetMinZ(float v) { minZ_ = v; }
    void SetMaxX(float v) { maxX_ = v; }
    void SetMaxZ(float v) { maxZ_ = v; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    /// Height of the first cube when the grid was filed.
    float CubeY() const { return cubeY_; }

    /// Every cube of the arena, filed or not, in the order they were gathered.
    const std::vector<GameplayCube*>& AllCubes() const { return allCubes_; }
    void SetCubes(std::vector<GameplayCube*> cubes) { allCubes_ = std::move(cubes); }

    /// Files the cubes, standing at `positions` (one per cube, in order), then merges each small
    /// lone cube into a neighbouring cell that holds some. Returns the cubes left out.
    std::vector<Misfiled> Generate(std::span<const glm::vec3> positions,
                                   const Footprint& footprint);
    /// The cubes filed under a cell, in filing order; empty outside the grid. Valid until the
    /// grid is filed again or forgets a cube.
    std::span<GameplayCube* const> CubesInCell(int x, int y) const;

    /// Writes the cell of `position` in every case; true when it lies inside the grid.
    bool TryGetGridPosition(glm::vec3 position, int& x, int& y) const;
    bool IsPositionInGrid(int x, int y) const;
    glm::vec3 GetWorldPositionFromGrid(int x, int y) const;
    /// The cubes of the four side cells reached by `extraRadiCheck`, then those of the centre
    /// cell; false (and an empty list) when the centre lies outside the grid.
    bool TryGetCubesAtPosition(glm::vec3 position, float extraRadiCheck,
                               std::vector<GameplayCube*>& cubes) const;
    /// The same cubes, in the same order, as places: calls `visit(place)` for each, with
    /// `CubeAt` and `OwnerAt` to read them. False when the centre lies outside the grid.
    template <typename Visit>
    bool VisitCubesAtPosition(glm::vec3 position, float extraRadiCheck, Visit&& visit) const;
    GameplayCube* CubeAt(std::uint32_t place) const { return placedCubes_[place]; }
    /// The owner the grid was last told for the cube at `place`, so that a query can pass
    /// over owned cubes without reading them.
    const GameplayPlayerReference* OwnerAt(std::uint32_t place) const {
        return placedOwners_[place];
    }
    /// Tells the grid the owner of a cube standing at `position` (where it was filed, give or
    /// take a hop); a cube not filed is ignored.
    void SetOwner(const GameplayCube* cube, glm::vec3 position,
                  const GameplayPlayerReference* owner);
    /// The cubes whose horizontal distance from `position` is at most `maxDistance`, into
    /// `found` (cleared first).
    void GetCubesOfDistance(glm::vec3 position, float maxDistance,
                            std::vector<GameplayCube*>& found) const;

    /// Takes a cube out of its cell and of the cube list.
    void Forget(const GameplayCube* cube);

private:
    /// Where a cube was filed: cubes stand where they were filed, so their place is read once.
    struct Place {
        float x = 0.0f;
        float z = 0.0f;
    };
    /// A small lone cube leaving for a neighbouring cell.
    struct Move {
        std::uint32_t cube = 0;
        std::uint32_t cell = 0;
    };

    int CellIndex(int x, int y) const { return x * height_ + y; }
    /// `offset / cellSize` rounded half to even, the cell along one axis.
    int CellAlong(float offset) const;
    std::span<GameplayCube* const> Cell(std::size_t cell) const {
        return {placedCubes_.data() + placedStart_[cell],
                placedCubes_.data() + placedStart_[cell + 1]};
    }
    /// `sizes` holds the number of cubes filed in each cell and is updated by the merges;
    /// `smallLone` holds, per cell, the cube filed alone there when it is small enough to
    /// merge. Returns the merges in the order they happen.
    std::vector<Move> MergeSmallLoneCubes(std::vector<std::uint32_t>& sizes,
                                          const std::vector<std::uint32_t>& smallLone) const;

    float cellSize_;
    float inverseCellSize_;
    std::vector<GameplayCube*> allCubes_;
    float minX_ = 0.0f;
    float minZ_ = 0.0f;
    float maxX_ = 0.0f;
    float maxZ_ = 0.0f;
    int width_ = 0;
    int height_ = 0;
    float cubeY_ = 0.0f;
    /// The filed cubes and their places, cells back to back: cell i holds the entries
    /// [placedStart_[i], placedStart_[i + 1]). The places sit apart from the cubes so the
    /// distance query reads only what it tests.
    std::vector<GameplayCube*> placedCubes_;
    std::vector<Place> placedAt_;
    std::vector<const GameplayPlayerReference*> placedOwners_;
    std::vector<std::uint32_t> placedStart_;
    /// How far, along either axis, any filed cube stands from its cell's centre (merged small
    /// cubes sit a cell off), so a query can skip the cells its circle cannot reach.
    float placedSlack_ = 0.0f;
};

template <typename Visit>
bool CubeGrid::VisitCubesAtPosition(glm::vec3 position, float extraRadiCheck, Visit&& visit) const {
    int cx = 0;
    int cy = 0;
    if (!TryGetGridPosition(position, cx, cy)) {
        return false;
    }
    auto visitCell = [this, &visit](int x, int y) {
        const std::size_t cell = static_cast<std::size_t>(CellIndex(x, y));
        for (std::uint32_t i = placedStart_[cell], end = placedStart_[cell + 1]; i != end; ++i) {
            visit(i);
        }
    };
    // The cells a step left, right, forward and back: each moves along one axis only.
    const int probes[4][2] = {{CellAlong(position.x - extraRadiCheck - minX_), cy},
                              {CellAlong(position.x + extraRadiCheck - minX_), cy},
                              {cx, CellAlong(position.z + extraRadiCheck - minZ_)},
                              {cx, CellAlong(position.z - extraRadiCheck - minZ_)}};
    for (const auto& [x, y] : probes) {
        if (IsPositionInGrid(x, y) && (x != cx || y != cy)) {
            visitCell(x, y);
        }
    }
    visitCell(cx, cy);
    return true;
}

}  // namespace cf

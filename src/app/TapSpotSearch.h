#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "platform/core/Object.h"

namespace cf {

class CubeGameplayManager;
class GameplayCube;

/// Where a touch takes the most unowned cubes, searched on a lattice of every other cell.
/// Each lattice point's count is kept between searches and recounted only near the cubes whose
/// owner changed since, so a search costs the captures since the last one, not the arena.
class TapSpotSearch {
public:
    /// The unowned cubes within `reach` of `centre`; `found` is scratch space.
    static std::size_t UnownedWithin(const CubeGameplayManager& arena, glm::vec3 centre,
                                     float reach, std::vector<GameplayCube*>& found);

    /// The lattice point where a touch of `reach` takes the most unowned cubes, the first in
    /// column order among equals; when no point takes any, a lone unowned cube between them;
    /// none when every cube is owned.
    std::optional<glm::vec3> Best(const CubeGameplayManager& arena, float reach);

private:
    glm::vec3 Point(const CubeGameplayManager& arena, std::size_t index) const;
    void CountAll(const CubeGameplayManager& arena);
    /// Queues every lattice point a touch could reach the cube at `at` from.
    void MarkAround(const CubeGameplayManager& arena, glm::vec3 at);

    ObjectId arena_{};
    float reach_ = 0.0f;
    int columns_ = 0;
    int rows_ = 0;
    /// Per cube of the arena's list: unowned when last looked at.
    std::vector<std::uint8_t> unowned_;
    /// Per lattice point, column by column.
    std::vector<std::size_t> counts_;
    std::vector<std::uint8_t> marked_;
    std::vector<std::size_t> recount_;
    std::vector<GameplayCube*> found_;
};

}  // namespace cf

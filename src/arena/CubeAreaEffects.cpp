// Discs of cubes captured (or hopped) in a ripple from a centre.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "arena/CubeGameplayManager.h"
#include "arena/GameplayCube.h"
#include "platform/scene/Transform.h"

namespace cf {

namespace {

// Captures spread at 10 units per second of scaled time, hop-only ripples at 20.
constexpr float kCaptureRippleSpeed = 10.0f;
constexpr float kJumpRippleSpeed = 20.0f;

}  // namespace

// Settles the centre first and then asks the grid for cubes around it, so snapping moves both the
// disc and the delays. The result is the delay of the furthest cube: one 3 units off in x and 4 in
// z is 5 units away, or 0.5 seconds. A centre outside the grid finds no cubes and returns 0.
float CubeGameplayManager::ExplodeGround(glm::vec3 position, float size, bool jumpExtras,
                                         bool snapToNearestCubeFirst, CaptureSource source) {
    glm::vec3 centre(position.x, CubeY(), position.z);
    int gx = 0;
    int gy = 0;
    if (snapToNearestCubeFirst && TryGetGridPosition(position, gx, gy)) {
        // A four-by-four block: two cells towards lower indices, one towards higher.
        const GameplayCube* nearest = nullptr;
        float nearestDistance = 0.0f;
        for (int x = gx - 2; x <= gx + 1; ++x) {
            for (int y = gy - 2; y <= gy + 1; ++y) {
                // CubesInCell is empty for cells outside the grid, so the block may hang over an
                // edge.
                for (const GameplayCube* cube : CubesInCell(x, y)) {
                    const float d = glm::length(cube->GetTransform().Position() - centre);
                    if (nearest == nullptr || d < nearestDistance) {
                        nearest = cube;
                        nearestDistance = d;
                    }
                }
            }
        }
        if (nearest != nullptr) {
            centre = nearest->GetTransform().Position();
        }
    }

    const CubeNumberDetail* human = playerDetail_;
    const PlayerReferencePtr humanReference =
        human != nullptr ? human->GameplayPlayerReference() : nullptr;
    float longest = 0.0f;
    for (GameplayCube* cube : GetCubesOfDistance(centre, size)) {
        const glm::vec3 p = cube->GetTransform().Position();
        const float dx = centre.x - p.x;
        // Zero unless the centre was snapped to a cube whose height differs from CubeY().
        const float dy = centre.y - CubeY();
        const float dz = centre.z - p.z;
        const float delay = std::sqrt(dx * dx + dy * dy + dz * dz) / kCaptureRippleSpeed;
        longest = std::max(longest, delay);
        // Cubes the human already holds only hop; with jumpExtras false they go through
        // ColorizeThis like the rest.
        if (jumpExtras && humanReference && cube->GameplayPlayerReference() == humanReference) {
            cube->DoJump(0.5f, delay);
        } else {
            cube->ColorizeThis(humanReference, delay, true, source);
        }
    }
    return longest;
}

// Height plays no part in the delay: 6 units off in x and 8 in z gives 10 / 20 = 0.5 seconds.
float CubeGameplayManager::JumpActivate(glm::vec3 position, float size) {
    float longest = 0.0f;
    for (GameplayCube* cube : GetCubesOfDistance(position, size)) {
        const glm::vec3 p = cube->GetTransform().Position();
        const float delay = std::hypot(position.x - p.x, position.z - p.z) / kJumpRippleSpeed;
        longest = std::max(longest, delay);
        cube->DoJump(1.0f, delay);
    }
    return longest;
}

}  // namespace cf

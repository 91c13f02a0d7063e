/*
 * Times the arena's two position queries, and a plain scan of every cube as their yardstick, on
 * square arenas of 10, 100 and 300 cubes a side. Each benchmark builds its arena and query points
 * before the timed loop, then cycles through the points and reuses one output vector. Side times
 * side is reported as the problem size, so the fitted complexity shows how cost grows with the
 * number of cubes.
 */
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "arena/GameplayCube.h"
#include "platform/scene/Transform.h"
#include "support/FiringArena.h"

namespace cf::bench {
namespace {

// Points scattered over the arena, the same for every size relative to its side.
std::vector<glm::vec3> QueryPoints(int side) {
    // The fixed seed gives the same sequence on every run, so the query and its baseline are timed
    // at the same points.
    std::minstd_rand rng(7);
    std::uniform_real_distribution<float> along(0.0f, static_cast<float>(side - 1));
    std::vector<glm::vec3> points(1024);
    for (glm::vec3& p : points) {
        p = {along(rng), 0.0f, along(rng)};
    }
    return points;
}

void BM_GetCubesOfDistance(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    FiringArena level(side);
    const std::vector<glm::vec3> points = QueryPoints(side);
    std::vector<GameplayCube*> out;
    std::size_t i = 0;
    for (auto _ : state) {
        // The index wraps after the 1024 points, so any number of iterations can run without
        // drawing random numbers inside the timed loop.
        level.arena->GetCubesOfDistance(points[i++ % points.size()], 1.5f, out);
        benchmark::DoNotOptimize(out.data());
    }
    // Widened before multiplying. A side of 300 is reported as 90000 cubes.
    state.SetComplexityN(static_cast<benchmark::IterationCount>(side) * side);
    state.counters["cubes"] = static_cast<double>(side) * side;
}
BENCHMARK(BM_GetCubesOfDistance)->Arg(10)->Arg(100)->Arg(300)->Complexity();

/// The baseline of the query above: every cube's distance, as without the grid.
void BM_FullScanOfDistance(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    FiringArena level(side);
    const std::vector<glm::vec3> points = QueryPoints(side);
    std::vector<GameplayCube*> out;
    std::size_t i = 0;
    for (auto _ : state) {
        const glm::vec3 p = points[i++ % points.size()];
        // Clearing keeps the capacity, so later iterations seldom pay for growing the vector.
        out.clear();
        for (GameplayCube* cube : level.arena->AllCubes()) {
            const glm::vec3 d = cube->GetTransform().Position() - p;
            // Height is ignored, and comparing squares (2.25 here) spares a square root per cube.
            if (d.x * d.x + d.z * d.z <= 1.5f * 1.5f) {
                out.push_back(cube);
            }
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetComplexityN(static_cast<benchmark::IterationCount>(side) * side);
    state.counters["cubes"] = static_cast<double>(side) * side;
}
BENCHMARK(BM_FullScanOfDistance)->Arg(10)->Arg(100)->Arg(300)->Complexity();

void BM_TryGetCubesAtPosition(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    FiringArena level(side);
    const std::vector<glm::vec3> points = QueryPoints(side);
    std::vector<GameplayCube*> out;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            level.arena->TryGetCubesAtPosition(points[i++ % points.size()], 0.25f, out));
    }
    state.SetComplexityN(static_cast<benchmark::IterationCount>(side) * side);
    state.counters["cubes"] = static_cast<double>(side) * side;
}
BENCHMARK(BM_TryGetCubesAtPosition)->Arg(10)->Arg(100)->Arg(300)->Complexity();

}  // namespace
}  // namespace cf::bench

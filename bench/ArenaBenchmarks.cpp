#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "AllocationCount.h"
#include "platform/FrameBuilder.h"
#include "support/FiringArena.h"

namespace cf::bench {
namespace {

// Points scattered over the arena, the same for every size relative to its side.
std::vector<glm::vec3> QueryPoints(int side) {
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
        level.arena->GetCubesOfDistance(points[i++ % points.size()], 1.5f, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetComplexityN(static_cast<benchmark::IterationCount>(side) * side);
    state.counters["cubes"] = static_cast<double>(side) * side;
}
BENCHMARK(BM_GetCubesOfDistance)->Arg(10)->Arg(100)->Arg(300)->Complexity();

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

const std::vector<glm::vec3> kTurrets = {
    {25.0f, 0.0f, 25.0f}, {75.0f, 0.0f, 25.0f}, {25.0f, 0.0f, 75.0f}, {75.0f, 0.0f, 75.0f}};

void BM_SteadyFrame(benchmark::State& state) {
    FiringArena level(100, kTurrets);
    level.Play(8.0f);  // pools, trails and the collision hash reach their sizes
    const long before = AllocationCount();
    for (auto _ : state) {
        level.engine.Step(FiringArena::kFrame);
    }
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMicrosecond);

void BM_FrameBuild(benchmark::State& state) {
    FiringArena level(100, kTurrets);
    level.Play(8.0f);
    FrameBuilder builder;
    RenderFrame frame;
    builder.Build(level.engine, frame);  // the first build uploads every cube
    frame.EndFrame();
    long dirty = 0;
    long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        level.engine.Step(FiringArena::kFrame);
        const long before = AllocationCount();
        state.ResumeTiming();
        builder.Build(level.engine, frame);
        state.PauseTiming();
        allocations += AllocationCount() - before;
        for (const CubeBatch& batch : frame.cubeBatches) {
            for (const InstanceRange& range : batch.dirty) {
                dirty += range.count;
            }
        }
        frame.EndFrame();
        state.ResumeTiming();
    }
    state.counters["dirty/frame"] =
        benchmark::Counter(static_cast<double>(dirty), benchmark::Counter::kAvgIterations);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cf::bench

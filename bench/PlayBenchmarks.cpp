#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "GeneratedLevel.h"
#include "app/Autoplay.h"
#include "app/GameSession.h"
#include "content/ContentFile.h"
#include "content/GameAssets.h"
#include "platform/FrameBuilder.h"
#include "support/AllocationCounter.h"

namespace cf::bench {
namespace {

constexpr int kReleaseEvery = GeneratedLevel::kReleaseEvery;
// Long enough for every turret's pool to reach the shots its turret keeps in flight.
constexpr float kWarmUpSeconds = 8.0f;

void SetShotCounters(benchmark::State& state, const GeneratedLevel& level, long mallocs) {
    state.counters["mallocs_per_frame"] =
        benchmark::Counter(static_cast<double>(mallocs), benchmark::Counter::kAvgIterations);
    state.counters["shots"] = level.LiveShots();
}

void BM_PlayFrame(benchmark::State& state) {
    const int cubes = static_cast<int>(state.range(0));
    const int shots = static_cast<int>(state.range(1));
    GeneratedLevel level(cubes, TurretsForShots(shots));
    level.Boot();
    level.Play(kWarmUpSeconds);
    level.ReleaseBand();
    Engine& engine = level.GetEngine();
    long mallocs = 0;
    int frame = 0;
    for (auto _ : state) {
        const long before = AllocationCount();
        engine.Step(GeneratedLevel::kFrame);
        mallocs += AllocationCount() - before;
        if (++frame % kReleaseEvery == 0) {
            state.PauseTiming();
            level.ReleaseBand();
            state.ResumeTiming();
        }
    }
    SetShotCounters(state, level, mallocs);
}
BENCHMARK(BM_PlayFrame)
    ->ArgsProduct({{2500, 10000, 40000}, {0, 100, 1000}})
    ->Unit(benchmark::kMillisecond);

void BM_FrameBuild(benchmark::State& state) {
    const int cubes = static_cast<int>(state.range(0));
    const int shots = static_cast<int>(state.range(1));
    GeneratedLevel level(cubes, TurretsForShots(shots));
    level.Boot();
    level.Play(kWarmUpSeconds);
    level.ReleaseBand();
    Engine& engine = level.GetEngine();
    FrameBuilder builder;
    RenderFrame frame;
    builder.Build(engine, frame);  // the first build uploads every cube
    frame.EndFrame();
    long mallocs = 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine.Step(GeneratedLevel::kFrame);
        if (++frames % kReleaseEvery == 0) {
            level.ReleaseBand();
        }
        const long before = AllocationCount();
        state.ResumeTiming();
        builder.Build(engine, frame);
        state.PauseTiming();
        mallocs += AllocationCount() - before;
        frame.EndFrame();
        state.ResumeTiming();
    }
    SetShotCounters(state, level, mallocs);
}
BENCHMARK(BM_FrameBuild)
    ->ArgsProduct({{2500, 10000, 40000}, {0, 100, 1000}})
    ->Unit(benchmark::kMillisecond);

void BM_LevelBuild(benchmark::State& state) {
    GeneratedLevel level(static_cast<int>(state.range(0)), 0);
    for (auto _ : state) {
        level.Boot();
        // The previous engine goes in the next Boot; keep that out of this figure.
        state.PauseTiming();
        level.Play(GeneratedLevel::kFrame);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelBuild)->Arg(2500)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

/// One autoplayed run of a shipped level from boot to its win.
void BM_Autoplay(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    namespace fs = std::filesystem;
    double simulated = 0.0;
    double wall = 0.0;
    for (auto _ : state) {
        std::string dir = (fs::temp_directory_path() / "cf-autoplay-XXXXXX").string();
        if (mkdtemp(dir.data()) == nullptr) {
            state.SkipWithError("cannot make a temporary folder");
            return;
        }
        {
            SessionConfig config;
            config.dataDir = dir;
            GameSession session(config);
            std::string error;
            if (!session.Boot(error)) {
                state.SkipWithError(error.c_str());
                return;
            }
            SettingsStore& store = session.GetEngine().Settings();
            store.SetInt("HasPlayerSelectedColor", 1);
            store.SetInt("DoneTutorial", index > 0 ? 1 : 0);
            store.SetInt("TotalLevelsPlayed", index > 0 ? index - 1 : 0);
            std::ostringstream dump;
            const auto start = std::chrono::steady_clock::now();
            const int result = RunAutoplay(session, dump, 1);
            wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            simulated += session.GetEngine().GetTime().UnscaledTime();
            if (result != 0) {
                state.SkipWithError("the bot did not win");
            }
        }
        fs::remove_all(dir);
    }
    state.counters["sim_seconds_per_second"] = simulated / wall;
    state.counters["sim_seconds"] =
        benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
}
// The tutorial first, then the levels in play order.
BENCHMARK(BM_Autoplay)->DenseRange(0, 4)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cf::bench

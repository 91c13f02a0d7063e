#include <benchmark/benchmark.h>

#include <malloc.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "GeneratedLevel.h"
#include "app/Autoplay.h"
#include "app/GameSession.h"
#include "app/ScreenPoint.h"
#include "arena/CubeGameplayManager.h"
#include "arena/GameplayCube.h"
#include "content/data/ContentFile.h"
#include "content/data/GameAssets.h"
#include "platform/frame/FrameBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Input.h"
#include "platform/scene/Transform.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/UiSelectable.h"
#include "platform/ui/UiSystem.h"
#include "support/AllocationCounter.h"

namespace cf::bench {
namespace {

constexpr int kReleaseEvery = GeneratedLevel::kReleaseEvery;
// Long enough for every turret's pool to reach the shots its turret keeps in flight.
constexpr float kWarmUpSeconds = 8.0f;
// Frames the frame builder draws before it is measured.
constexpr int kWarmUpFrames = 120;

void SetShotCounters(benchmark::State& state, const GeneratedLevel& level, long mallocs) {
    state.counters["mallocs_per_frame"] =
        benchmark::Counter(static_cast<double>(mallocs), benchmark::Counter::kAvgIterations);
    state.counters["shots"] = level.LiveShots();
}

/// The level of a case's cubes and live shots, warmed into steady play.
std::unique_ptr<GeneratedLevel> SteadyLevel(const benchmark::State& state) {
    auto level = std::make_unique<GeneratedLevel>(
        static_cast<int>(state.range(0)), TurretsForShots(static_cast<int>(state.range(1))));
    level->Boot();
    level->Play(kWarmUpSeconds);
    level->ReleaseBand();
    return level;
}

void ArenaSizesAndShots(benchmark::internal::Benchmark* b) {
    b->ArgsProduct({{2500, 10000, 40000}, {0, 100, 1000}})
        ->Args({10000, 10000})
        ->Unit(benchmark::kMillisecond);
}

void BM_PlayFrame(benchmark::State& state) {
    const std::unique_ptr<GeneratedLevel> steady = SteadyLevel(state);
    GeneratedLevel& level = *steady;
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
BENCHMARK(BM_PlayFrame)->Apply(ArenaSizesAndShots);

void BM_FrameBuild(benchmark::State& state) {
    const std::unique_ptr<GeneratedLevel> steady = SteadyLevel(state);
    GeneratedLevel& level = *steady;
    Engine& engine = level.GetEngine();
    FrameBuilder builder;
    RenderFrame frame;
    int frames = 0;
    auto step = [&] {
        engine.Step(GeneratedLevel::kFrame);
        if (++frames % kReleaseEvery == 0) {
            level.ReleaseBand();
        }
    };
    // The first build uploads every cube; the frame's lists then grow to the sizes of play.
    for (int i = 0; i < kWarmUpFrames; ++i) {
        step();
        builder.Build(engine, frame);
        frame.EndFrame();
    }
    long mallocs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        step();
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
BENCHMARK(BM_FrameBuild)->Apply(ArenaSizesAndShots);

/// Heap bytes in use, as the C library's allocator counts them.
double HeapInUse() {
    return static_cast<double>(mallinfo2().uordblks);
}

void LevelBuild(benchmark::State& state, GeneratedLevel& level, int cubes) {
    double bytes = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        const double before = HeapInUse();
        state.ResumeTiming();
        level.Boot();
        // The figure is scene load to first frame: the frame itself and freeing the level
        // stay out of it.
        state.PauseTiming();
        bytes += HeapInUse() - before;
        level.Play(GeneratedLevel::kFrame);
        level.Teardown();
        state.ResumeTiming();
    }
    // The whole boot's heap over the cubes: at these sizes nearly all of it is theirs.
    state.counters["bytes_per_cube"] = benchmark::Counter(
        bytes / static_cast<double>(std::max(cubes, 1)), benchmark::Counter::kAvgIterations);
}

void BM_LevelBuild(benchmark::State& state) {
    const int cubes = static_cast<int>(state.range(0));
    GeneratedLevel level(cubes, TurretLoad{});
    LevelBuild(state, level, cubes);
}
BENCHMARK(BM_LevelBuild)->Arg(2500)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

/// Where the figures of the generated arenas meet the game's own content.
constexpr const char* kLargestLevel = "level22.json";
constexpr int kLargestLevelCubes = 1632;

void BM_LevelBuildShipped(benchmark::State& state) {
    GeneratedLevel level{std::string(kLargestLevel)};
    LevelBuild(state, level, kLargestLevelCubes);
}
BENCHMARK(BM_LevelBuildShipped)->Name("BM_LevelBuild/level22")->Unit(benchmark::kMillisecond);

/// A level left for the next one from steady play: the unload, the build with every turret's
/// shot pools, and the first frames in play. The time is the whole change; `worst_frame_ms`
/// is its longest frame, the hitch a player sees.
void LevelChange(benchmark::State& state, GeneratedLevel& level) {
    level.Boot();
    std::vector<double> frames;
    double worst = 0.0;
    for (auto _ : state) {
        level.Play(1.0f);
        frames.clear();
        level.ChangeLevel(frames);
        double total = 0.0;
        for (const double ms : frames) {
            total += ms;
            worst = std::max(worst, ms);
        }
        state.SetIterationTime(total / 1000.0);
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["frames"] = static_cast<double>(frames.size());
}

void BM_LevelChange(benchmark::State& state) {
    GeneratedLevel level(static_cast<int>(state.range(0)), TurretsForShots(1000));
    LevelChange(state, level);
}
BENCHMARK(BM_LevelChange)
    ->Arg(2500)
    ->Arg(10000)
    ->Iterations(4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_LevelChangeShipped(benchmark::State& state) {
    GeneratedLevel level{std::string(kLargestLevel)};
    LevelChange(state, level);
}
BENCHMARK(BM_LevelChangeShipped)
    ->Name("BM_LevelChange/level22")
    ->Iterations(4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

/// Where a finger lands on the middle of the unowned band.
glm::vec2 BandPointOnScreen() {
    const CubeGameplayManager& arena = *CubeGameplayManager::Instance();
    std::vector<const GameplayCube*> band;
    for (const GameplayCube* cube : arena.AllCubes()) {
        if (cube->OverrideDefaultColor() == nullptr) {
            band.push_back(cube);
        }
    }
    const glm::vec3 at = band[band.size() / 2]->GetTransform().Position();
    std::string error;
    const std::optional<glm::vec2> screen = ArenaPointOnScreen(at.x, at.z, error);
    if (!screen) {
        throw std::runtime_error(error);
    }
    return *screen;
}

/// A finger going down and up on the band and the frames of the capture wave it sets off
/// (with the effects volume off, as in every generated level).
void BM_Tap(benchmark::State& state) {
    // The wave reaches the edge of the touch within this many frames.
    constexpr int kWaveFrames = 30;
    GeneratedLevel level(static_cast<int>(state.range(0)), TurretLoad{});
    level.Boot();
    level.Play(1.0f);
    Engine& engine = level.GetEngine();
    const glm::vec2 spot = BandPointOnScreen();
    Input& input = engine.GetInput();
    const CubeNumberDetail& player = *CubeGameplayManager::Instance()->PlayerDetail();
    long captured = 0;
    for (auto _ : state) {
        state.PauseTiming();
        level.ReleaseBand();
        const int before = player.CurrentNumber();
        input.PointerMove(spot);
        input.PointerDown(spot);
        input.PointerUp(spot);
        state.ResumeTiming();
        for (int i = 0; i < kWaveFrames; ++i) {
            engine.Step(GeneratedLevel::kFrame);
        }
        state.PauseTiming();
        captured += player.CurrentNumber() - before;
        state.ResumeTiming();
    }
    state.counters["captured_per_tap"] =
        benchmark::Counter(static_cast<double>(captured), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Tap)->Arg(2500)->Arg(10000);

/// A script's or the bot's press by name: finding the widget among the scene's objects.
void BM_FindPressable(benchmark::State& state) {
    GeneratedLevel level(static_cast<int>(state.range(0)), TurretLoad{});
    level.Boot();
    level.Play(1.0f);
    const std::vector<UiSelectable*> pressables = Ui().ActivePressables();
    if (pressables.empty()) {
        state.SkipWithError("no active button in play");
        return;
    }
    const std::string name = pressables.back()->GetGameObject().Name();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Ui().FindActivePressable(name));
    }
}
BENCHMARK(BM_FindPressable)->Arg(2500)->Arg(10000);

/// One autoplayed run of a shipped level from boot to its win; index 0 is the tutorial, then
/// the levels in play order.
void BM_Autoplay(benchmark::State& state, int index) {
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
            store.SetInt("TotalLevelsPlayed", index);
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
// One case per shipped level, named after its file.
const bool g_autoplayRegistered = [] {
    std::string error;
    const auto game = ReadJsonFile(ContentDirectory() + "/game.json", error);
    if (!game) {
        return false;
    }
    std::vector<std::string> files{game->value("tutorial", std::string())};
    for (const auto& file : game->value("levels", nlohmann::json::array())) {
        files.push_back(file.get<std::string>());
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string name = std::filesystem::path(files[i]).stem().string();
        benchmark::RegisterBenchmark(("BM_Autoplay/" + name).c_str(), BM_Autoplay,
                                     static_cast<int>(i))
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
}  // namespace cf::bench

#include "app/WindowLoop.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <thread>

#include "app/Autoplay.h"
#include "app/GameSession.h"
#include "app/ScriptRunner.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Log.h"
#include "platform/frame/FrameBuilder.h"
#include "platform/render/RenderFrame.h"
#include "platform/scene/Input.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/MixerAudioBackend.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlWindow.h"

namespace cf {
namespace {
// How often the log reports what drawing costs.
constexpr int kStatsEveryFrames = 300;

/// CPU time of every thread of the process so far, in milliseconds.
double ProcessCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

/// This thread's CPU time in seconds: on a busy machine the wall clock also counts the time
/// other processes held the core.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1.0e-9;
}

/// Builds and submits a frame, and every `kStatsEveryFrames` frames logs the average CPU time
/// of building the frame's description and of handing it to GL since the last line.
class DrawnFrames {
public:
    DrawnFrames(FrameBuilder& builder, GlRenderer& renderer)
        : builder_(builder), renderer_(renderer) {}

    void Draw(Engine& engine, RenderFrame& frame, glm::ivec2 size) {
        ++drawn_;
        const double buildStart = ThreadSeconds();
        builder_.Build(engine, frame);
        const double submitStart = ThreadSeconds();
        renderer_.Draw(frame, size);
        buildSeconds_ += submitStart - buildStart;
        submitSeconds_ += ThreadSeconds() - submitStart;
        if (drawn_ % kStatsEveryFrames != 1) {
            return;
        }
        const std::size_t cubes =
            frame.cubeBatches.empty() ? 0 : frame.cubeBatches.front().instances.size();
        const double frames = drawn_ == 1 ? 1.0 : kStatsEveryFrames;
        char times[96];
        std::snprintf(times, sizeof times, ", build %.3f ms, submit %.3f ms",
                      1000.0 * buildSeconds_ / frames, 1000.0 * submitSeconds_ / frames);
        buildSeconds_ = submitSeconds_ = 0.0;
        LogInfo("frame " + std::to_string(drawn_) + ": " +
                std::to_string(renderer_.LastDrawCalls()) + " draw calls, " +
                std::to_string(cubes) + " cubes, " + std::to_string(renderer_.LastUploadedCubes()) +
                " uploaded, " + std::to_string(frame.trails.size()) + " trails" + times);
    }

private:
    FrameBuilder& builder_;
    GlRenderer& renderer_;
    long drawn_ = 0;
    double buildSeconds_ = 0.0;
    double submitSeconds_ = 0.0;
};
}  // namespace

int ChromafieldRunWindow(GameSession& session, const Options& options) {
    SdlWindow window;
    if (!window.Open({.width = options.window.x,
                      .height = options.window.y,
                      .fullscreen = options.fullscreen})) {
        return 1;
    }
    GlRenderer renderer;
    if (!renderer.Init(window.GlslVersionLine())) {
        return 1;
    }
    Engine& engine = session.GetEngine();
    auto mixer = std::make_unique<MixerAudioBackend>();
    MixerAudioBackend& sound = *mixer;
    Audio().SetBackend(std::move(mixer));
    Input& input = engine.GetInput();
    input.SetMobilePlatform(window.IsMobile());
    input.SetRefreshRate(window.ReportedRefreshRate());
    const Subscription focus =
        window.OnFocusChanged.Subscribe([&engine](bool focused) { engine.NotifyFocus(focused); });

    RenderFrame frame;
    FrameBuilder builder;
    DrawnFrames drawn(builder, renderer);
    if (options.script) {
        // The script steps the game at the fixed frame time; every frame is drawn as it goes,
        // and a screenshot shows the frame the script has reached.
        const auto draw = [&] {
            window.PumpEvents(input);
            drawn.Draw(engine, frame, window.Size());
        };
        session.SetAfterFrame([&] {
            draw();
            window.SwapBuffers();
            sound.Poll();
            frame.EndFrame();
        });
        ScriptRunner runner(session, std::cout, std::cerr);
        runner.SetScreenshotWriter([&](const std::string& path) {
            draw();
            const bool saved = SaveScreenshot(path, window.Size());
            frame.EndFrame();
            return saved;
        });
        const int result = runner.RunFile(*options.script);
        session.SetAfterFrame(nullptr);
        engine.NotifyQuit();
        return result;
    }
    AutoplayBot bot;
    std::size_t reported = 0;
    // A screenshot run steps at the fixed frame time so that frame N shows the same moment on
    // every machine.
    const bool fixedStep = options.screenshot.has_value();
    auto last = std::chrono::steady_clock::now();
    for (int n = 1; !window.QuitRequested(); ++n) {
        window.PumpEvents(input);
        input.SetScreenSize(window.Size());
        auto now = std::chrono::steady_clock::now();
        const int fps = engine.GetTime().TargetFrameRate();
        if (!fixedStep && !window.HasVsync() && fps > 0) {
            // Without vsync the loop would spin: wait out the rest of the frame.
            const auto frameTime = std::chrono::duration<double>(1.0 / fps);
            const auto due =
                last + std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameTime);
            if (now < due) {
                std::this_thread::sleep_until(due);
                now = std::chrono::steady_clock::now();
            }
        }
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        session.Frame(n == 1 || fixedStep ? options.dt : dt);
        if (options.autoplay) {
            bot.Tick(session);
            while (reported < bot.Levels().size() && bot.Levels()[reported].won) {
                ++reported;
                std::cout << AutoplayLevelLine(static_cast<int>(reported),
                                               bot.Levels()[reported - 1])
                          << std::endl;
            }
            if (options.levels && bot.Won() >= *options.levels) {
                break;
            }
        }
        drawn.Draw(engine, frame, window.Size());
        if (options.frames > 0 && n >= options.frames) {
            if (options.screenshot && !SaveScreenshot(*options.screenshot, window.Size())) {
                return 1;
            }
            break;
        }
        window.SwapBuffers();
        if (n == 1) {
            // What the start costs until the player sees something.
            char cpu[64];
            std::snprintf(cpu, sizeof cpu, "first frame shown after %.1f ms of CPU",
                          ProcessCpuMilliseconds());
            LogInfo(cpu);
        }
        sound.Poll();
        frame.EndFrame();
    }
    engine.NotifyQuit();
    return 0;
}

}  // namespace cf

#include "app/WindowLoop.h"

#include <chrono>

#include "app/GameSession.h"
#include "platform/FrameBuilder.h"
#include "platform/Log.h"
#include "platform/RenderFrame.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlWindow.h"

namespace cf {

int RunWindow(GameSession& session, const Options& options) {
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
    Input& input = engine.GetInput();
    input.SetMobilePlatform(window.IsMobile());
    input.SetRefreshRate(window.ReportedRefreshRate());
    window.OnFocusChanged.Subscribe([&engine](bool focused) { engine.NotifyFocus(focused); });

    RenderFrame frame;
    FrameBuilder builder;
    auto last = std::chrono::steady_clock::now();
    for (int n = 1; !window.QuitRequested(); ++n) {
        window.PumpEvents(input);
        input.SetScreenSize(window.Size());
        const auto now = std::chrono::steady_clock::now();
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        session.Frame(n == 1 ? options.dt : dt);
        builder.Build(engine, frame);
        renderer.Draw(frame, window.Size());
        if (options.frames > 0 && n >= options.frames) {
            if (options.screenshot && !SaveScreenshot(*options.screenshot, window.Size())) {
                return 1;
            }
            break;
        }
        window.SwapBuffers();
        frame.EndFrame();
    }
    engine.NotifyQuit();
    return 0;
}

}  // namespace cf

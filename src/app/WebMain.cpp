// The game as a web page: the browser's animation frames drive the loop, WebGL 2 draws, Web
// Audio plays, and the settings store lives in the browser's persistent storage.
#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/GameSession.h"
#include "app/ScreenPoint.h"
#include "app/StateDump.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/HapticsService.h"
#include "platform/core/Log.h"
#include "platform/frame/FrameBuilder.h"
#include "platform/render/RenderFrame.h"
#include "platform/scene/Input.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/store/SettingsStore.h"
#include "platform/web/BrowserStorage.h"
#include "platform/web/VibrationHapticsBackend.h"
#include "platform/web/WebAudioBackend.h"
#include "platform/web/WebCanvas.h"

// Tells the player on the page, where no console is seen, that the game cannot run.
EM_JS(void, cf_show_failure, (const char* text), {
    const status = document.getElementById("status");
    if (status) {
        status.textContent = UTF8ToString(text);
        document.getElementById("loader").style.display = "flex";
    }
});

// The first frame is drawn: the loading screen gives way to the game.
EM_JS(void, cf_hide_loader, (), { document.getElementById("loader").style.display = "none"; });

namespace cf {
namespace {

// A frame after the tab was away for a while advances the game by this much at most.
constexpr double kLongestFrameSeconds = 0.1;
// The canvas draws at the device pixel ratio up to this, unless the store raises it: a phone's
// ratio of 3 costs more than twice the pixels of 2 for a picture few can tell apart.
constexpr const char* kMaxPixelRatioKey = "MaxPixelRatio";
constexpr float kDefaultMaxPixelRatio = 2.0f;

struct WebPage {
    explicit WebPage(SessionConfig config) : session(std::move(config)) {}

    GameSession session;
    WebCanvas canvas;
    GlRenderer renderer;
    RenderFrame frame;
    FrameBuilder builder;
    BrowserStorage storage;
    WebAudioBackend* audio = nullptr;
    Subscription focus;
    double lastMs = -1.0;
    bool shown = false;
};

// The page lives until the tab closes; the browser calls back into it with no other context.
WebPage* page = nullptr;

EM_BOOL RunFrame(double nowMs, void*) {
    WebPage& p = *page;
    Engine& engine = p.session.GetEngine();
    const double dt = p.lastMs < 0.0
                          ? 1.0 / 60.0
                          : std::clamp((nowMs - p.lastMs) / 1000.0, 0.0, kLongestFrameSeconds);
    p.lastMs = nowMs;
    engine.GetInput().SetScreenSize(p.canvas.Size());
    p.session.Frame(static_cast<float>(dt));
    p.builder.Build(engine, p.frame);
    p.renderer.Draw(p.frame, p.canvas.Size());
    p.frame.EndFrame();
    p.storage.PersistIfChanged(engine.Settings());
    p.audio->Poll();
    if (!p.shown) {
        p.shown = true;
        cf_hide_loader();
    }
    return EM_TRUE;
}

std::string PointJson(const std::optional<glm::vec2>& point) {
    return point ? "[" + std::to_string(point->x) + "," + std::to_string(point->y) + "]" : "null";
}

}  // namespace
}  // namespace cf

extern "C" {

/// The state dump as JSON text, "null" until the first frame is drawn (the start runs over
/// several tasks); valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* cf_test_dump() {
    static std::string text;
    text = cf::page != nullptr && cf::page->shown ? cf::BuildStateDump(cf::page->session).dump()
                                                  : "null";
    return text.c_str();
}

/// "[x,y]" in canvas pixels of the named active button or toggle, or "null".
EMSCRIPTEN_KEEPALIVE const char* cf_test_pressable_point(const char* name) {
    static std::string text;
    text = cf::PointJson(cf::PressableCenterOnScreen(name));
    return text.c_str();
}

/// "[x,y]" in canvas pixels over the arena point (x, z), or "null".
EMSCRIPTEN_KEEPALIVE const char* cf_test_arena_point(float x, float z) {
    static std::string text;
    std::string error;
    text = cf::PointJson(cf::ArenaPointOnScreen(x, z, error));
    return text.c_str();
}
}

namespace cf {
namespace {

// The start, one step a task: no single task keeps the page from painting its progress or
// answering for long. A step that fails shows why and ends the start.
struct BootStep {
    const char* failure;
    bool (*run)(std::string& error);
};

constexpr const char* kDataFailure = "Chromafield could not start: its data did not load.";
constexpr const char* kGlFailure = "Chromafield needs WebGL 2, which this browser does not offer.";

constexpr BootStep kBootSteps[] = {
    {kDataFailure,
     [](std::string&) {
         SessionConfig config;
         config.dataDir = BrowserStorage::kDataDirectory;
         config.headless = false;
         config.seed = std::random_device{}();
         page = new WebPage(config);
         return true;
     }},
    {kDataFailure,
     [](std::string& error) {
         if (!page->session.OpenData(error)) {
             return false;
         }
         page->storage.Opened(page->session.GetEngine().Settings());
         page->canvas.SetMaxPixelRatio(page->session.GetEngine().Settings().GetFloat(
             kMaxPixelRatioKey, kDefaultMaxPixelRatio));
         return true;
     }},
    {kGlFailure,
     [](std::string&) {
         if (!page->canvas.Open(page->session.GetEngine().GetInput())) {
             return false;
         }
         // The browser's GL compiles in another process while the content loads.
         page->renderer.StartInit(page->canvas.GlslVersionLine());
         return true;
     }},
    {kDataFailure, [](std::string& error) { return page->session.LoadContent(error); }},
    {kDataFailure,
     [](std::string&) {
         page->session.Start();
         return true;
     }},
    {kGlFailure, [](std::string&) { return page->renderer.FinishInit(); }},
    {kDataFailure,
     [](std::string&) {
         auto audio = std::make_unique<WebAudioBackend>();
         page->audio = audio.get();
         Audio().SetBackend(std::move(audio));
         Haptics().SetBackend(std::make_unique<VibrationHapticsBackend>());
         page->focus = page->canvas.OnFocusChanged.Subscribe([](bool shown) {
             Engine& engine = page->session.GetEngine();
             engine.NotifyFocus(shown);
             if (!shown) {
                 page->storage.Persist(engine.Settings());
             }
         });
         emscripten_request_animation_frame_loop(RunFrame, nullptr);
         return true;
     }},
};

void RunBootStep(void* next) {
    const auto index = reinterpret_cast<std::uintptr_t>(next);
    const BootStep& step = kBootSteps[index];
    std::string error;
    if (!step.run(error)) {
        if (!error.empty()) {
            LogError(error);
        }
        cf_show_failure(step.failure);
        return;
    }
    if (index + 1 < std::size(kBootSteps)) {
        emscripten_set_timeout(RunBootStep, 0.0, reinterpret_cast<void*>(index + 1));
    }
}

}  // namespace
}  // namespace cf

int main() {
    cf::RunBootStep(nullptr);
    return 0;
}

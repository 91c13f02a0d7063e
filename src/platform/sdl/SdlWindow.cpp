/*
 * Opens an SDL window with a GL context and turns SDL's event queue into calls on `Input` and
 * raised notifications. Open must succeed first: it settles the mobile flag, which picks the
 * context profile and the shader version line, and fills the cached sizes and refresh rate.
 * PumpEvents then drains the queue, renews those caches when the window changes size or display,
 * and hands them to `Input` at the end. Mouse positions arrive in window units and touches as
 * fractions; both leave in drawable pixels.
 */
#include "platform/sdl/SdlWindow.h"

#include "platform/core/Log.h"
#include "platform/scene/Input.h"
#include "platform/sdl/SdlEventFilter.h"

#include <SDL.h>
#include <string>

namespace cf {

namespace {

constexpr int kFallbackRefreshRate = 60;

bool PlatformIsMobile() {
    const std::string_view platform = SDL_GetPlatform();
    return platform == "Android" || platform == "iOS";
}

// SDL reads these attributes when it creates the window and context, so this must run before both.
// Zero samples also resets the multisample switch, or the second try in Open would repeat the
// first one's request.
void RequestContext(bool mobile, int samples) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        mobile ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    // Gives ES 3.0 or core 3.3; GlslVersionLine must name the matching shader version.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, mobile ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

}  // namespace

// Tears down in reverse order of creation: the context needs its window, and both need the video
// subsystem. The checks let this run after an Open that failed at any step.
SdlWindow::~SdlWindow() {
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    if (ownsVideo_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

bool SdlWindow::Open(const WindowConfig& config) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        LogError(std::string("window: SDL video could not start: ") + SDL_GetError());
        return false;
    }
    // Set as soon as SDL has started, so the destructor releases the subsystems even if no window
    // opens.
    ownsVideo_ = true;
    mobile_ = PlatformIsMobile();
    // Each side falls back on its own: -1 x 800 opens as 540 x 800.
    const int width = config.width > 0 ? config.width : WindowConfig{}.width;
    const int height = config.height > 0 ? config.height : WindowConfig{}.height;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    // Multisampling keeps cube edges clean; some drivers refuse it, so try without.
    for (const int samples : {4, 0}) {
        RequestContext(mobile_, samples);
        window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (window_ == nullptr) {
            continue;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (context_ != nullptr) {
            break;
        }
        // The sample count is part of the window's pixel format, so the next try needs a new
        // window and not just a new context.
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    // A failed context also leaves the window null, so this one test covers both kinds of failure.
    if (window_ == nullptr) {
        LogError(std::string("window: could not open a ") +
                 (mobile_ ? "OpenGL ES 3.0" : "OpenGL 3.3 core") + " window: " + SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // The swap interval belongs to the current context, hence the call above comes first. The flag
    // is true only when vsync was asked for and the driver accepted it.
    vsync_ = config.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (config.vsync && !vsync_) {
        LogInfo(std::string("window: vsync unavailable: ") + SDL_GetError());
    }
    if (!config.vsync) {
        // Drivers may start with vsync on, so off has to be requested too.
        SDL_GL_SetSwapInterval(0);
    }
    RefreshSize();
    QueryRefreshRate();
    return true;
}

void SdlWindow::RefreshSize() {
    // The two sizes differ on high-DPI displays; WindowToPixels relies on both being read
    // together.
    SDL_GetWindowSize(window_, &windowSize_.x, &windowSize_.y);
    SDL_GL_GetDrawableSize(window_, &size_.x, &size_.y);
}

void SdlWindow::QueryRefreshRate() {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    // A negative display index ends the test before the mode is queried; either failure stores 0,
    // which RefreshRate treats as unknown.
    reportedRefreshRate_ =
        display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
}

int SdlWindow::RefreshRate() {
    if (reportedRefreshRate_ > 0) {
        return reportedRefreshRate_;
    }
    if (!loggedRefreshFallback_) {
        loggedRefreshFallback_ = true;
        LogInfo("window: the display reports no refresh rate, using " +
                std::to_string(kFallbackRefreshRate) + " Hz");
    }
    return kFallbackRefreshRate;
}

std::string_view SdlWindow::GlslVersionLine() const {
    return mobile_ ? "#version 300 es" : "#version 330 core";
}

void SdlWindow::SetFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Updates the sizes at once, so Size() need not wait for the next PumpEvents. OnResized is not
    // raised here.
    RefreshSize();
}

glm::vec2 SdlWindow::WindowToPixels(float x, float y) const {
    // Without a window size there is no scale, and dividing by zero would spoil the position, so
    // it passes through unchanged.
    if (windowSize_.x <= 0 || windowSize_.y <= 0) {
        return {x, y};
    }
    // With a 540 x 960 window and a 1080 x 1920 drawable, a click at 100, 200 becomes 200, 400.
    return {x * static_cast<float>(size_.x) / static_cast<float>(windowSize_.x),
            y * static_cast<float>(size_.y) / static_cast<float>(windowSize_.y)};
}

void SdlWindow::PumpEvents(Input& input) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // Dropped before the switch, so no branch below sees the second copy of a tap or click.
        if (IsSynthesizedPointerEvent(event)) {
            continue;
        }
        switch (event.type) {
            case SDL_QUIT:
                // Set before the notification, so a handler that asks QuitRequested() already gets
                // true.
                quitRequested_ = true;
                OnQuit.Raise();
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                OnFocusChanged.Raise(true);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                OnFocusChanged.Raise(false);
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // Must precede the notification, which passes on the new size.
                        RefreshSize();
                        OnResized.Raise(size_);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        OnFocusChanged.Raise(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        OnFocusChanged.Raise(false);
                        break;
                    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                        // The window may have moved to a display with another rate.
                        QueryRefreshRate();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    input.PointerDown(WindowToPixels(static_cast<float>(event.button.x),
                                                     static_cast<float>(event.button.y)));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    input.PointerUp(WindowToPixels(static_cast<float>(event.button.x),
                                                   static_cast<float>(event.button.y)));
                }
                break;
            case SDL_MOUSEMOTION:
                input.PointerMove(WindowToPixels(static_cast<float>(event.motion.x),
                                                 static_cast<float>(event.motion.y)));
                break;
            case SDL_FINGERDOWN:
                // Touches are fractions of the window, so they scale straight by the drawable size
                // and skip WindowToPixels.
                input.FingerDown(static_cast<int>(event.tfinger.fingerId),
                                 TouchToPixels(event.tfinger.x, event.tfinger.y, size_));
                break;
            case SDL_FINGERMOTION:
                input.FingerMove(static_cast<int>(event.tfinger.fingerId),
                                 TouchToPixels(event.tfinger.x, event.tfinger.y, size_));
                break;
            case SDL_FINGERUP:
                input.FingerUp(static_cast<int>(event.tfinger.fingerId),
                               TouchToPixels(event.tfinger.x, event.tfinger.y, size_));
                break;
            default:
                break;
        }
    }
    // Sent on every pump, even with an empty queue. The refresh rate is the raw one, so `Input`
    // can receive 0 where RefreshRate() would give 60.
    input.SetScreenSize(size_);
    input.SetRefreshRate(reportedRefreshRate_);
    input.SetMobilePlatform(mobile_);
}

// The back buffer's contents are undefined after a swap, so SaveScreenshot has to run before this.
void SdlWindow::SwapBuffers() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace cf

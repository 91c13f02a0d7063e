#pragma once

#include "platform/core/Event.h"

#include <glm/vec2.hpp>
#include <string>
#include <string_view>

struct SDL_Window;

namespace cf {

class Input;

/// How the window opens; zeroed sizes mean the default portrait 540 x 960.
struct WindowConfig {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool vsync = true;
    std::string title = "Chromafield";
};

/// The SDL2 window with its OpenGL context (3.3 core on desktop, ES 3.0 on phones) and the
/// event pump that feeds `Input`. Features: resizable, high-DPI aware (all sizes and pointer
/// positions in drawable pixels), vsync, fullscreen, mouse and touch with SDL's synthesised
/// twins dropped, quit, focus and resize notifications, display refresh rate, mobile flag.
class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Opens the window and makes its GL context current; false (error logged) on failure.
    bool Open(const WindowConfig& config);
    bool IsOpen() const { return window_ != nullptr; }

    /// Drains SDL's queue into `input` (also its screen size, refresh rate and mobile flag)
    /// and raises the notifications below.
    void PumpEvents(Input& input);
    void SwapBuffers();

    /// Drawable size in pixels: the GL viewport and the space of pointer positions.
    glm::ivec2 Size() const { return size_; }
    /// What the display reports, 0 when it reports nothing.
    int ReportedRefreshRate() const { return reportedRefreshRate_; }
    /// The reported rate, or 60 when the display reports none (logged once).
    int RefreshRate();
    /// Running on Android or iOS.
    bool IsMobile() const { return mobile_; }
    /// The first line of every shader for this context: "#version 330 core" or "#version 300 es".
    std::string_view GlslVersionLine() const;
    bool QuitRequested() const { return quitRequested_; }
    void SetFullscreen(bool fullscreen);

    Event<> OnQuit;
    /// True when the window (or app) gains focus, false when it loses it.
    Event<bool> OnFocusChanged;
    /// The new drawable size in pixels.
    Event<glm::ivec2> OnResized;

    /// Whether buffer swaps wait for the display.
    bool HasVsync() const { return vsync_; }

private:
    void RefreshSize();
    void QueryRefreshRate();
    glm::vec2 WindowToPixels(float x, float y) const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool ownsVideo_ = false;
    glm::ivec2 size_{0};
    glm::ivec2 windowSize_{0};
    int reportedRefreshRate_ = 0;
    bool loggedRefreshFallback_ = false;
    bool mobile_ = false;
    bool vsync_ = false;
    bool quitRequested_ = false;
};

}  // namespace cf

#pragma once

#include <glm/vec2.hpp>
#include <string_view>

#include "platform/core/Event.h"

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;

namespace cf {

class Input;

/// The page's canvas with its WebGL 2 context, feeding `Input` from the browser's events.
/// Features: the backing store follows the canvas's CSS size times the device pixel ratio, at
/// most the set limit (every size and position in those pixels), the page's safe-area insets as the
/// screen's, touches as touches (their default actions and the mouse events browsers make from them
/// suppressed; a cancelled one presses nothing), the mouse as the pointer, the mobile flag
/// following the pointer last used (starting from whether the primary pointer is coarse), and
/// page hide and show as focus changes. Browsers report no refresh rate.
class WebCanvas {
public:
    WebCanvas() = default;
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    /// Makes a WebGL 2 context on the canvas `#canvas` current and starts listening, feeding
    /// `input` (which must outlive this); false (error logged) when the browser has no WebGL 2.
    bool Open(Input& input);
    /// The highest pixel ratio drawn at (a ratio below 1 counts as 1); takes effect at the
    /// next resize, or at `Open` when set before.
    void SetMaxPixelRatio(double ratio) { maxRatio_ = ratio < 1.0 ? 1.0 : ratio; }

    /// The backing store in pixels: the GL viewport and the space of pointer positions.
    glm::ivec2 Size() const { return size_; }
    /// The first line of every shader: WebGL 2 speaks OpenGL ES 3.0.
    std::string_view GlslVersionLine() const { return "#version 300 es"; }

    /// True when the page is shown again, false when it is hidden (tab switched, closed).
    Event<bool> OnFocusChanged;

private:
    static int OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static int OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    void RefreshSize();
    glm::vec2 ToPixels(long cssX, long cssY) const;

    Input* input_ = nullptr;
    int context_ = 0;
    glm::ivec2 size_{0};
    glm::vec2 cssSize_{0.0f};
    double maxRatio_ = 2.0;
};

}  // namespace cf

#include "platform/web/WebCanvas.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/scene/Input.h"

// A tablet or phone: the pointer it is used with first is a finger.
EM_JS(int, cf_primary_pointer_is_coarse, (),
      { return window.matchMedia && window.matchMedia("(pointer: coarse)").matches ? 1 : 0; });

// The CSS pixels that notches and system bars take from the page (left, top, right, bottom),
// read from a hidden probe padded by the safe-area insets; 0 where the browser has none.
EM_JS(void, cf_safe_insets, (float* out), {
    let probe = document.getElementById("cf-safe-area");
    if (!probe) {
        // Made once and found by its id on later calls; the computed style is read afresh each
        // time.
        probe = document.createElement("div");
        probe.id = "cf-safe-area";
        probe.style.cssText = "position:fixed;visibility:hidden;pointer-events:none;padding:" +
                              "env(safe-area-inset-top) env(safe-area-inset-right) " +
                              "env(safe-area-inset-bottom) env(safe-area-inset-left)";
        document.body.appendChild(probe);
    }
    const style = getComputedStyle(probe);
    const sides = [ style.paddingLeft, style.paddingTop, style.paddingRight, style.paddingBottom ];
    for (let i = 0; i < 4; i++) {
        // A padding that does not parse becomes 0 instead of NaN.
        HEAPF32[(out >> 2) + i] = parseFloat(sides[i]) || 0;
    }
});

namespace cf {
namespace {

constexpr const char* kCanvas = "#canvas";

}  // namespace

WebCanvas::~WebCanvas() {
    // The callbacks hold a pointer to this object, so they must be gone before it is. This removes
    // every listener registered through the HTML5 API, not just the ones made here.
    emscripten_html5_remove_all_event_listeners();
    // Context handles are positive; 0 means opening never succeeded.
    if (context_ > 0) {
        emscripten_webgl_destroy_context(context_);
    }
}

bool WebCanvas::Open(Input& input) {
    input_ = &input;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_TRUE;
    // The renderer needs nothing beyond WebGL 2, and turning on every extension the browser
    // offers costs the start.
    attributes.enableExtensionsByDefault = EM_FALSE;
    // Sized first, so the drawing buffer is made once at its size.
    RefreshSize();
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) {
        LogError("page: this browser offers no WebGL 2 context (code " + std::to_string(context) +
                 ")");
        return false;
    }
    context_ = static_cast<int>(context);
    emscripten_webgl_make_context_current(context);
    input.SetMobilePlatform(cf_primary_pointer_is_coarse() != 0);
    input.SetRefreshRate(0);

    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE,
                                   [](int, const EmscriptenUiEvent*, void* self) -> EM_BOOL {
                                       static_cast<WebCanvas*>(self)->RefreshSize();
                                       return EM_FALSE;
                                   });
    emscripten_set_visibilitychange_callback(
        this, EM_FALSE,
        [](int, const EmscriptenVisibilityChangeEvent* event, void* self) -> EM_BOOL {
            static_cast<WebCanvas*>(self)->OnFocusChanged.Raise(event->hidden == EM_FALSE);
            return EM_FALSE;
        });
    return true;
}

void WebCanvas::RefreshSize() {
    double width = 0.0;
    double height = 0.0;
    emscripten_get_element_css_size(kCanvas, &width, &height);
    const double ratio = std::min(emscripten_get_device_pixel_ratio(), maxRatio_);
    cssSize_ = {static_cast<float>(width), static_cast<float>(height)};
    size_ = {std::max(1, static_cast<int>(std::lround(width * ratio))),
             std::max(1, static_cast<int>(std::lround(height * ratio)))};
    emscripten_set_canvas_element_size(kCanvas, size_.x, size_.y);
    if (input_ != nullptr) {
        float css[4] = {};
        cf_safe_insets(css);
        const float scale = static_cast<float>(ratio);
        input_->SetScreenSize(size_);
        input_->SetSafeInsets({css[0] * scale, css[1] * scale, css[2] * scale, css[3] * scale});
    }
}

glm::vec2 WebCanvas::ToPixels(long cssX, long cssY) const {
    // No measured size to divide by, so the position passes through unscaled.
    if (cssSize_.x <= 0.0f || cssSize_.y <= 0.0f) {
        return {static_cast<float>(cssX), static_cast<float>(cssY)};
    }
    // Scales by the rounded size and not the raw ratio, so the canvas's far edge lands exactly on
    // the edge of the backing store: at 411 CSS pixels and ratio 2.625 the store is 1079 wide, and
    // 411 maps to 1079, not 1078.875.
    return {static_cast<float>(cssX) * static_cast<float>(size_.x) / cssSize_.x,
            static_cast<float>(cssY) * static_cast<float>(size_.y) / cssSize_.y};
}

int WebCanvas::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto& canvas = *static_cast<WebCanvas*>(self);
    Input& input = *canvas.input_;
    input.SetMobilePlatform(true);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The event also lists fingers that did not move or lift this time; passing those on would
        // repeat or invent actions for them.
        if (touch.isChanged == EM_FALSE) {
            continue;
        }
        const int id = static_cast<int>(touch.identifier);
        const glm::vec2 at = canvas.ToPixels(touch.targetX, touch.targetY);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                input.FingerDown(id, at);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                input.FingerMove(id, at);
                break;
            case EMSCRIPTEN_EVENT_TOUCHEND:
                input.FingerUp(id, at);
                break;
            default:
                // A cancelled touch (the browser or the system took it) lifts off the screen,
                // so the button it was on is not clicked.
                input.FingerUp(id, {-1.0f, -1.0f});
                break;
        }
    }
    // Handled: no scrolling or zooming, and no mouse events made from the touch. A cancel
    // cannot be prevented, and the browser complains at the attempt.
    return type == EMSCRIPTEN_EVENT_TOUCHCANCEL ? EM_FALSE : EM_TRUE;
}

int WebCanvas::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto& canvas = *static_cast<WebCanvas*>(self);
    Input& input = *canvas.input_;
    const glm::vec2 at = canvas.ToPixels(event->targetX, event->targetY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            // Button 0 is the main one; the others neither press nor change the mobile flag.
            if (event->button == 0) {
                input.SetMobilePlatform(false);
                input.PointerDown(at);
            }
            break;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (event->button == 0) {
                input.PointerUp(at);
            }
            break;
        default:
            // Moves are passed on with or without a button held.
            input.PointerMove(at);
            break;
    }
    return EM_TRUE;
}

}  // namespace cf

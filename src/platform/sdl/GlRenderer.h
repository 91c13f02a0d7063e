#pragma once

#include "platform/render/RenderFrame.h"
#include "platform/sdl/FontAtlas.h"
#include "platform/sdl/TextLayoutCache.h"

#include <glm/vec2.hpp>
#include <memory>
#include <string_view>

namespace cf {

/// Draws a `RenderFrame` with OpenGL 3.3 core / ES 3.0. Features: instanced cube batches with
/// partial instance uploads, instanced generated meshes (one call per kind), soft sun with a
/// hemisphere-tinted ambient, camera-facing trail ribbons, round particles, and a 2D UI pass
/// (rounded rects, filled images, text) in one call, all drawn in submission order.
class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Needs the window's GL context current. `glslVersionLine` starts every shader. Loads the
    /// system font; without it text is skipped (error logged) and the rest still draws.
    /// False (error logged) when a shader does not compile.
    bool Init(std::string_view glslVersionLine);
    /// `Init` in two halves, for a caller that can do other work while the driver compiles
    /// the shaders (the web page: its GL runs in another process, and asking whether a shader
    /// compiled waits for it). The same context must be current for both.
    void StartInit(std::string_view glslVersionLine);
    bool FinishInit();

    /// Draws the frame into the current framebuffer of this size in pixels.
    void Draw(const RenderFrame& frame, glm::ivec2 viewportSize);

    /// Draw calls issued by the last `Draw`.
    int LastDrawCalls() const { return lastDrawCalls_; }
    /// Cube instances sent to the GPU by the last `Draw`.
    int LastUploadedCubes() const { return lastUploadedCubes_; }
    /// The atlas text is drawn with; measure UI text with it.
    FontAtlas& Font() { return font_; }

private:
    struct Gpu;

    void DrawCubes(const RenderFrame& frame);
    void DrawMeshes(const RenderFrame& frame, bool translucent);
    void DrawTrails(const RenderFrame& frame);
    void DrawParticles(const RenderFrame& frame);
    void DrawUi(const RenderFrame& frame, glm::ivec2 viewportSize);

    std::unique_ptr<Gpu> gpu_;
    std::unique_ptr<Gpu> building_;
    FontAtlas font_;
    TextLayoutCache texts_{font_};
    int lastDrawCalls_ = 0;
    int lastUploadedCubes_ = 0;
};

}  // namespace cf

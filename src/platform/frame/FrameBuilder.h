#pragma once

#include <vector>

#include "platform/render/RenderFrame.h"

namespace cf {

class Engine;

/// Turns the scenes of an engine into a frame for the renderer: the main camera's view, the
/// axis-aligned cubes as one instanced batch (only changed cubes are marked for upload),
/// every other mesh, trails, particles and the UI. It reads the engine's render registry, so
/// it visits what is drawn and what changed; one builder serves one engine.
class FrameBuilder {
public:
    static constexpr std::uint32_t kCubeBatchId = 1;

    void Build(Engine& engine, RenderFrame& frame);

private:
    std::vector<int> dirtySlots_;
};

}  // namespace cf

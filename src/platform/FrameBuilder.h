#pragma once

#include <vector>

#include "platform/RenderFrame.h"

namespace cf {

class Engine;

/// Turns the scenes of an engine into a frame for the renderer: the main camera's view, the
/// axis-aligned cubes as one instanced batch (only changed cubes are marked for upload),
/// every other mesh, trails, particles and the UI.
class FrameBuilder {
public:
    static constexpr std::uint32_t kCubeBatchId = 1;

    void Build(Engine& engine, RenderFrame& frame);

private:
    std::vector<CubeInstance> cubes_;
    std::vector<glm::vec3> trailPoints_;
};

}  // namespace cf

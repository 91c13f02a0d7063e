#pragma once

#include "platform/render/RenderFrame.h"

#include <glm/vec3.hpp>
#include <vector>

namespace cf {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};
};

/// Appends the unit mesh of this kind (sizes as `MeshKind` documents) as flat-shaded
/// triangles, counter-clockwise seen from outside, each vertex carrying its face's normal.
void AppendMesh(MeshKind kind, std::vector<MeshVertex>& out);

}  // namespace cf

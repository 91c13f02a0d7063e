/*
 * Builds each listed mesh kind as a plain triangle list and checks its triangles one by one for
 * area, outward winding, normal and size.
 */
#include "platform/sdl/MeshGeometry.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace cf {
namespace {

// Back faces are culled, so a triangle wound the wrong way is a hole in the mesh.
TEST(MeshGeometry, EveryTriangleFacesOutwardWithItsWindingAndNormal) {
    const MeshKind kinds[] = {MeshKind::Cube, MeshKind::Cylinder, MeshKind::Sphere, MeshKind::Quad,
                              MeshKind::Cone};
    for (const MeshKind kind : kinds) {
        std::vector<MeshVertex> vertices;
        AppendMesh(kind, vertices);
        ASSERT_FALSE(vertices.empty());
        ASSERT_EQ(vertices.size() % 3, 0u);
        for (std::size_t i = 0; i < vertices.size(); i += 3) {
            const glm::vec3 a = vertices[i].position;
            const glm::vec3 b = vertices[i + 1].position;
            const glm::vec3 c = vertices[i + 2].position;
            // The cross product points to the side from which the corners run counter-clockwise,
            // and its length is twice the area.
            const glm::vec3 winding = glm::cross(b - a, c - a);
            const glm::vec3 centroid = (a + b + c) / 3.0f;
            // For a solid around the origin the centroid points out of the face; a flat quad
            // encloses nothing, so up counts as its outside.
            const glm::vec3 outward = kind == MeshKind::Quad ? glm::vec3(0, 1, 0) : centroid;
            // This has to stop the test before the normalize below, which would divide by zero for
            // a triangle without area.
            ASSERT_GT(glm::length(winding), 1e-6f) << static_cast<int>(kind) << " triangle " << i;
            EXPECT_GT(glm::dot(winding, outward), 0.0f)
                << static_cast<int>(kind) << " triangle " << i / 3;
            // Above 0.999 a unit normal is within about 2.6 degrees of the face's own direction.
            EXPECT_GT(glm::dot(vertices[i].normal, glm::normalize(winding)), 0.999f);
            for (std::size_t k = 0; k < 3; ++k) {
                const glm::vec3 p = vertices[i + k].position;
                // Meshes fit a unit cube centred on the origin; the extra 0.0001 absorbs rounding.
                EXPECT_LE(glm::max(glm::abs(p.x), glm::max(glm::abs(p.y), glm::abs(p.z))), 0.5001f);
            }
        }
    }
}

}  // namespace
}  // namespace cf

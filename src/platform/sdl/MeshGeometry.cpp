/*
 * Generates the vertices of the unit meshes as plain triangle lists, without indices. Each shape
 * is built from Triangle and Quad, and the round ones take their points from Ring. Winding carries
 * meaning throughout: the corner order decides both which side is the front and where the computed
 * normal points, so the two cannot disagree.
 */
#include "platform/sdl/MeshGeometry.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace cf {

namespace {

// Few facets on purpose: the look is low-poly.
constexpr int kRoundSegments = 16;
constexpr int kSphereRings = 8;

// The normal follows the right-hand rule, so swapping two corners turns it inward. The corners
// must span an area: a zero cross product has no direction to normalize.
void Triangle(std::vector<MeshVertex>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const glm::vec3 normal = glm::normalize(glm::cross(b - a, c - a));
    out.push_back({a, normal});
    out.push_back({b, normal});
    out.push_back({c, normal});
}

// Corners counter-clockwise seen from outside.
void Quad(std::vector<MeshVertex>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    Triangle(out, a, b, c);
    Triangle(out, a, c, d);
}

// Point on a horizontal circle around the y axis. The minus on z makes rising segments run
// counter-clockwise seen from above, which the callers' corner orders rely on. Segment 4 of 16 is
// a quarter turn and gives (0, y, -radius); segment 16 closes the circle.
glm::vec3 Ring(int segment, float radius, float y) {
    const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) /
                        static_cast<float>(kRoundSegments);
    return {radius * std::cos(angle), y, -radius * std::sin(angle)};
}

void Cube(std::vector<MeshVertex>& out) {
    const float h = 0.5f;
    Quad(out, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h});      // top
    Quad(out, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});  // bottom
    Quad(out, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h});      // +z
    Quad(out, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h});  // -z
    Quad(out, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h});      // +x
    Quad(out, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h});  // -x
}

void Cylinder(std::vector<MeshVertex>& out) {
    for (int i = 0; i < kRoundSegments; ++i) {
        const glm::vec3 b0 = Ring(i, 0.5f, -0.5f);
        const glm::vec3 b1 = Ring(i + 1, 0.5f, -0.5f);
        const glm::vec3 t0 = Ring(i, 0.5f, 0.5f);
        const glm::vec3 t1 = Ring(i + 1, 0.5f, 0.5f);
        Quad(out, b0, b1, t1, t0);
        Triangle(out, {0.0f, 0.5f, 0.0f}, t0, t1);
        // The bottom cap takes its rim points in reverse, so that it faces down.
        Triangle(out, {0.0f, -0.5f, 0.0f}, b1, b0);
    }
}

void Cone(std::vector<MeshVertex>& out) {
    for (int i = 0; i < kRoundSegments; ++i) {
        const glm::vec3 b0 = Ring(i, 0.5f, -0.5f);
        const glm::vec3 b1 = Ring(i + 1, 0.5f, -0.5f);
        Triangle(out, b0, b1, {0.0f, 0.5f, 0.0f});
        Triangle(out, {0.0f, -0.5f, 0.0f}, b1, b0);
    }
}

// Rings run from the top pole (ring 0) to the bottom one (ring 8). The two pole bands give one
// triangle per segment and the six between give two, 224 triangles in all.
void Sphere(std::vector<MeshVertex>& out) {
    const auto point = [](int ring, int segment) {
        const float polar =
            std::numbers::pi_v<float> * static_cast<float>(ring) / static_cast<float>(kSphereRings);
        const glm::vec3 around = Ring(segment, 0.5f * std::sin(polar), 0.0f);
        return glm::vec3(around.x, 0.5f * std::cos(polar), around.z);
    };
    for (int ring = 0; ring < kSphereRings; ++ring) {
        for (int i = 0; i < kRoundSegments; ++i) {
            const glm::vec3 a = point(ring, i);
            const glm::vec3 b = point(ring + 1, i);
            const glm::vec3 c = point(ring + 1, i + 1);
            const glm::vec3 d = point(ring, i + 1);
            // The poles collapse one side of their quads to a point.
            if (ring != kSphereRings - 1) {
                Triangle(out, a, b, c);
            }
            if (ring != 0) {
                Triangle(out, a, c, d);
            }
        }
    }
}

}  // namespace

// Existing contents of `out` stay, so several kinds can share one vector if the caller notes the
// size before each call.
void AppendMesh(MeshKind kind, std::vector<MeshVertex>& out) {
    switch (kind) {
        case MeshKind::Cube:
            Cube(out);
            break;
        case MeshKind::Cylinder:
            Cylinder(out);
            break;
        case MeshKind::Sphere:
            Sphere(out);
            break;
        case MeshKind::Quad:
            Quad(out, {-0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, -0.5f},
                 {-0.5f, 0.0f, -0.5f});
            break;
        case MeshKind::Cone:
            Cone(out);
            break;
    }
}

}  // namespace cf

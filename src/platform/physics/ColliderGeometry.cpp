/*
 * Finds where two collider shapes touch and where a ray enters one, working purely on the shapes
 * passed in. `ShapeContact` picks the routine for the pair of kinds and returns a normal that
 * points from `b` towards `a`, whichever routine ran. `ShapeRaycast` reports entry from outside
 * only, so a ray that starts within a shape does not hit it. An empty result means no contact or
 * no hit.
 */
#include "platform/physics/ColliderGeometry.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace cf {
namespace {

constexpr float kEpsilon = 1e-6f;

// Measures the offset along each box axis and clamps it to the half extent. A point inside the box
// is not clamped at all and comes back as itself, up to rounding, which `BoxSphere` uses to detect
// that case.
glm::vec3 ClosestPointOnBox(const ColliderShape& box, glm::vec3 p) {
    const glm::vec3 d = p - box.center;
    glm::vec3 q = box.center;
    for (int axis = 0; axis < 3; ++axis) {
        const float t =
            glm::clamp(glm::dot(d, box.axes[axis]), -box.halfExtents[axis], box.halfExtents[axis]);
        q += box.axes[axis] * t;
    }
    return q;
}

std::optional<ContactPoint> SphereSphere(const ColliderShape& a, const ColliderShape& b) {
    const glm::vec3 d = a.center - b.center;
    const float dist = glm::length(d);
    if (dist > a.radius + b.radius) {
        return std::nullopt;
    }
    // Centres that coincide give no direction and would divide by zero, so straight up is used.
    const glm::vec3 normal = dist > kEpsilon ? d / dist : glm::vec3(0.0f, 1.0f, 0.0f);
    return ContactPoint{b.center + normal * b.radius, normal};
}

/// Normal from the box towards the sphere.
std::optional<ContactPoint> BoxSphere(const ColliderShape& box, const ColliderShape& sphere) {
    const glm::vec3 q = ClosestPointOnBox(box, sphere.center);
    const glm::vec3 d = sphere.center - q;
    const float dist = glm::length(d);
    if (dist > sphere.radius) {
        return std::nullopt;
    }
    if (dist > kEpsilon) {
        return ContactPoint{q, d / dist};
    }
    // The centre is inside the box: leave through the nearest face.
    const glm::vec3 local = sphere.center - box.center;
    int best = 0;
    float bestDepth = std::numeric_limits<float>::max();
    float sign = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float along = glm::dot(local, box.axes[axis]);
        // The distance left to the face on this axis. With half extents (1, 2, 3) and a centre 0.8
        // along the first axis, the depths are 0.2, 2 and 3, so the sphere leaves through the
        // first axis's positive face, 0.2 away.
        const float depth = box.halfExtents[axis] - std::abs(along);
        if (depth < bestDepth) {
            bestDepth = depth;
            best = axis;
            sign = along >= 0.0f ? 1.0f : -1.0f;
        }
    }
    const glm::vec3 normal = box.axes[best] * sign;
    return ContactPoint{sphere.center + normal * bestDepth, normal};
}

// Half the length of the box's shadow on `axis`, which must be a unit vector for the result to be
// a distance.
float ProjectedRadius(const ColliderShape& box, glm::vec3 axis) {
    return std::abs(glm::dot(box.axes[0], axis)) * box.halfExtents.x +
           std::abs(glm::dot(box.axes[1], axis)) * box.halfExtents.y +
           std::abs(glm::dot(box.axes[2], axis)) * box.halfExtents.z;
}

/// Separating-axis test; the axis of least overlap gives the normal.
std::optional<ContactPoint> BoxBox(const ColliderShape& a, const ColliderShape& b) {
    const glm::vec3 d = a.center - b.center;
    float bestDepth = std::numeric_limits<float>::max();
    glm::vec3 bestAxis{0.0f, 1.0f, 0.0f};
    auto test = [&](glm::vec3 axis) {
        const float len = glm::length(axis);
        if (len < 1e-4f) {
            return true;  // parallel edges give no axis of their own
        }
        axis /= len;
        const float dist = glm::dot(d, axis);
        const float depth = ProjectedRadius(a, axis) + ProjectedRadius(b, axis) - std::abs(dist);
        // One axis with a gap proves the boxes apart, so the search ends there. A depth of exactly
        // zero still counts as touching.
        if (depth < 0.0f) {
            return false;
        }
        // Face axes come first; an edge axis must be clearly better to win.
        if (depth < bestDepth - 1e-4f) {
            bestDepth = depth;
            bestAxis = dist >= 0.0f ? axis : -axis;
        }
        return true;
    };
    for (int i = 0; i < 3; ++i) {
        if (!test(a.axes[i]) || !test(b.axes[i])) {
            return std::nullopt;
        }
    }
    // Two boxes can miss each other edge to edge while all six face axes overlap, so the cross
    // products of their edges are tested too.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (!test(glm::cross(a.axes[i], b.axes[j]))) {
                return std::nullopt;
            }
        }
    }
    // An estimate of the contact: the centre of `a` is clamped into `b`, that point into `a`, and
    // the two are averaged. If the centre of `a` lies inside `b`, the result is that centre.
    const glm::vec3 onB = ClosestPointOnBox(b, a.center);
    const glm::vec3 onA = ClosestPointOnBox(a, onB);
    return ContactPoint{(onA + onB) * 0.5f, bestAxis};
}

}  // namespace

std::optional<ContactPoint> ShapeContact(const ColliderShape& a, const ColliderShape& b) {
    const bool aBox = a.kind == ColliderKind::Box;
    const bool bBox = b.kind == ColliderKind::Box;
    if (aBox && bBox) {
        return BoxBox(a, b);
    }
    if (!aBox && !bBox) {
        return SphereSphere(a, b);
    }
    if (aBox) {
        // BoxSphere's normal points at the sphere (b); a's side wants it towards a.
        std::optional<ContactPoint> c = BoxSphere(a, b);
        if (c) {
            c->normal = -c->normal;
        }
        return c;
    }
    return BoxSphere(b, a);
}

std::optional<ShapeHit> ShapeRaycast(const ColliderShape& shape, const Ray& ray,
                                     float maxDistance) {
    if (shape.kind == ColliderKind::Sphere) {
        const glm::vec3 m = ray.origin - shape.center;
        const float c = glm::dot(m, m) - shape.radius * shape.radius;
        if (c <= 0.0f) {
            return std::nullopt;
        }
        const float b = glm::dot(m, ray.direction);
        const float disc = b * b - c;
        // A positive `b` means the ray points away from the centre; a negative `disc` means its
        // line misses the sphere.
        if (b > 0.0f || disc < 0.0f) {
            return std::nullopt;
        }
        // The nearer root, valid for a unit direction. From 5 units away, aimed at the centre of a
        // sphere of radius 1, `c` is 24, `b` is -5 and `disc` is 1, so `t` is 4.
        const float t = -b - std::sqrt(disc);
        if (t > maxDistance) {
            return std::nullopt;
        }
        const glm::vec3 point = ray.GetPoint(t);
        return ShapeHit{t, point, glm::normalize(point - shape.center)};
    }
    // Slabs in the box's own frame.
    const glm::vec3 rel = ray.origin - shape.center;
    float tEnter = -std::numeric_limits<float>::max();
    float tExit = std::numeric_limits<float>::max();
    glm::vec3 enterNormal{0.0f};
    bool inside = true;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = glm::dot(rel, shape.axes[axis]);
        const float dir = glm::dot(ray.direction, shape.axes[axis]);
        const float h = shape.halfExtents[axis];
        if (std::abs(o) > h) {
            inside = false;
        }
        // A ray parallel to this pair of faces never crosses them: it misses if it starts outside
        // them, else the axis sets no limit.
        if (std::abs(dir) < 1e-9f) {
            if (std::abs(o) > h) {
                return std::nullopt;
            }
            continue;
        }
        float t1 = (-h - o) / dir;
        float t2 = (h - o) / dir;
        float faceSign = -1.0f;
        // Starting at -3 with direction 1 and half extent 1, the ray enters at 2 through the
        // negative face. From 3 with direction -1 the times come out as 4 and 2, so they are
        // swapped and the positive face is the entry.
        if (t1 > t2) {
            std::swap(t1, t2);
            faceSign = 1.0f;
        }
        if (t1 > tEnter) {
            tEnter = t1;
            enterNormal = shape.axes[axis] * faceSign;
        }
        tExit = std::min(tExit, t2);
        // The ray leaves one pair of faces before it enters another, so it is never within all
        // three at once.
        if (tEnter > tExit) {
            return std::nullopt;
        }
    }
    if (inside || tEnter < 0.0f || tEnter > maxDistance) {
        return std::nullopt;
    }
    return ShapeHit{tEnter, ray.GetPoint(tEnter), enterNormal};
}

}  // namespace cf

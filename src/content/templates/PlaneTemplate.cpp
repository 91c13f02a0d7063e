#include "content/templates/PieceTemplates.h"

#include <utility>

#include "combat/PlaneProjectile.h"
#include "content/templates/MeshBuilder.h"
#include "content/templates/PieceParts.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/GameObject.h"

namespace cf {

Template PlaneTemplate() {
    auto hull = MakeMaterial("PlaneHull", {0.85f, 0.85f, 0.9f, 1.0f});
    auto wing = MakeMaterial("PlaneWing", {0.6f, 0.62f, 0.68f, 1.0f});
    auto streak = MakeMaterial("PlaneTrail", {1.0f, 1.0f, 1.0f, 0.8f});
    return Template("Plane", [hull, wing, streak](GameObject& root) {
        PlaneParts parts;
        GameObject& body = Part(root, "Fuselage", glm::vec3(0.0f), glm::vec3(0.16f, 0.7f, 0.16f));
        Turn(body, 90.0f, kRight);
        parts.rend = &AddMesh(body, MeshKind::Cylinder, hull);
        GameObject& wings =
            Part(root, "Wings", glm::vec3(0.0f, 0.0f, 0.05f), glm::vec3(0.9f, 0.03f, 0.2f));
        AddMesh(wings, MeshKind::Cube, wing);
        GameObject& tail =
            Part(root, "Tail", glm::vec3(0.0f, 0.08f, -0.3f), glm::vec3(0.03f, 0.18f, 0.14f));
        AddMesh(tail, MeshKind::Cube, wing);
        GameObject& trailObject = Part(root, "Trail", glm::vec3(0.0f, 0.0f, -0.35f));
        auto& trail = trailObject.AddComponent<TrailRenderer>();
        trail.time = 0.4f;
        trail.width = 0.12f;
        trail.SetSharedMaterial(streak);
        parts.trail = &trail;
        root.AddComponent<PlaneProjectile>(PlaneSettings{}, std::move(parts));
    });
}

}  // namespace cf

#include "content/templates/PieceTemplates.h"

#include <utility>

#include "arena/GraphicsController.h"
#include "combat/AttackingZombie.h"
#include "combat/ShootableTarget.h"
#include "content/templates/MeshBuilder.h"
#include "content/templates/PieceAnimators.h"
#include "content/templates/PieceParts.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace cf {

namespace {

/// The owner-coloured body of a target or attacker, with its health label.
ShootableTargetParts BuildTargetBody(GameObject& root, const std::shared_ptr<Material>& body,
                                     const std::shared_ptr<Material>& accent, bool humanoid) {
    GraphicsSettings graphics;
    if (humanoid) {
        GameObject& torso =
            Part(root, "Torso", glm::vec3(0.0f, 0.55f, 0.0f), glm::vec3(0.4f, 0.5f, 0.25f));
        graphics.mainColorRenderDetails.push_back({&AddMesh(torso, MeshKind::Cube, body), 0});
        GameObject& head = Part(root, "Head", glm::vec3(0.0f, 0.95f, 0.0f), glm::vec3(0.28f));
        graphics.accentColorRenderDetails.push_back({&AddMesh(head, MeshKind::Cube, accent), 0});
        for (const float side : {-0.27f, 0.27f}) {
            GameObject& arm =
                Part(root, "Arm", glm::vec3(side, 0.65f, 0.15f), glm::vec3(0.1f, 0.1f, 0.4f));
            graphics.accentColorRenderDetails.push_back({&AddMesh(arm, MeshKind::Cube, accent), 0});
            GameObject& leg = Part(root, "Leg", glm::vec3(side * 0.45f, 0.15f, 0.0f),
                                   glm::vec3(0.12f, 0.3f, 0.12f));
            graphics.mainColorRenderDetails.push_back({&AddMesh(leg, MeshKind::Cube, body), 0});
        }
    } else {
        GameObject& post =
            Part(root, "Post", glm::vec3(0.0f, 0.3f, 0.0f), glm::vec3(0.12f, 0.6f, 0.12f));
        AddMesh(post, MeshKind::Cylinder, accent);
        GameObject& board =
            Part(root, "Board", glm::vec3(0.0f, 0.75f, 0.0f), glm::vec3(0.7f, 0.08f, 0.7f));
        Turn(board, 90.0f, kRight);
        graphics.mainColorRenderDetails.push_back({&AddMesh(board, MeshKind::Cylinder, body), 0});
    }
    // Projectiles fly into it and each takes a point.
    auto& volume = root.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.isStatic = true;
    volume.size = {0.8f, 1.2f, 0.8f};
    volume.center = {0.0f, 0.6f, 0.0f};
    ShootableTargetParts parts;
    parts.displayNumber = &AddWorldLabel(root, "", 1.3f);
    parts.graphicsController = &root.AddComponent<GraphicsController>(std::move(graphics));
    return parts;
}

}  // namespace

Template TargetTemplate(float maxHealth) {
    auto body = MakeMaterial("TargetBody", {0.9f, 0.9f, 0.9f, 1.0f});
    auto accent = MakeMaterial("TargetAccent", {0.5f, 0.5f, 0.55f, 1.0f});
    return Template("Target", [body, accent, maxHealth](GameObject& root) {
        ShootableTargetParts parts = BuildTargetBody(root, body, accent, false);
        auto& target = root.AddComponent<ShootableTarget>(
            ShootableTargetSettings{nullptr, maxHealth}, std::move(parts));
        target.SetCurrentHealth(maxHealth);
    });
}

Template LandingAttackerTemplate(float maxHealth) {
    auto body = MakeMaterial("AttackerBody", {0.45f, 0.7f, 0.4f, 1.0f});
    auto accent = MakeMaterial("AttackerSkin", {0.6f, 0.8f, 0.5f, 1.0f});
    auto landing = MakeLandingAttackerAnimatorController();
    return Template("LandingAttacker", [body, accent, landing, maxHealth](GameObject& root) {
        ShootableTargetParts parts = BuildTargetBody(root, body, accent, true);
        root.AddComponent<Animator>(landing);
        auto& attacker = root.AddComponent<AttackingZombie>(
            ShootableTargetSettings{nullptr, maxHealth}, std::move(parts));
        attacker.SetCurrentHealth(maxHealth);
    });
}

}  // namespace cf

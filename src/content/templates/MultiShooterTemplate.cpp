#include "content/templates/PowerupTemplates.h"

#include <string>
#include <utility>

#include "arena/GraphicsController.h"
#include "combat/MultiShooterPowerup.h"
#include "content/templates/MeshBuilder.h"
#include "content/templates/PieceAnimators.h"
#include "content/templates/PieceParts.h"
#include "platform/scene/Animator.h"
#include "platform/scene/GameObject.h"

namespace cf {

Template MultiShooterTemplate() {
    auto body = MakeMaterial("MultiShooterBody", {0.8f, 0.8f, 0.84f, 1.0f});
    auto barrel = MakeMaterial("MultiShooterBarrel", {0.45f, 0.45f, 0.5f, 1.0f});
    auto spinning = MakeMultiShooterAnimatorController();
    return Template("MultiShooter", [body, barrel, spinning](GameObject& root) {
        // No vanish: once set off it is a turret for the rest of the level.
        MultiShooterParts parts;
        parts.powerup = AddPowerupBase(root, {0.9f, 0.9f, 0.95f, 1.0f}, false, nullptr);
        GraphicsSettings graphics;
        GameObject& base =
            Part(root, "Base", glm::vec3(0.0f, 0.15f, 0.0f), glm::vec3(0.6f, 0.3f, 0.6f));
        graphics.mainColorRenderDetails.push_back({&AddMesh(base, MeshKind::Cylinder, body), 0});
        GameObject& head = Part(root, "Head", glm::vec3(0.0f, kFloat, 0.0f));
        GameObject& dome = Part(head, "Dome", glm::vec3(0.0f), glm::vec3(0.45f));
        graphics.mainColorRenderDetails.push_back({&AddMesh(dome, MeshKind::Sphere, body), 0});
        for (int i = 0; i < 4; ++i) {
            GameObject& mount = Part(head, "Mount" + std::to_string(i), glm::vec3(0.0f));
            Turn(mount, 90.0f * static_cast<float>(i), kUp);
            GameObject& tube =
                Part(mount, "Barrel", glm::vec3(0.0f, 0.0f, 0.33f), glm::vec3(0.12f, 0.25f, 0.12f));
            Turn(tube, 90.0f, kRight);
            graphics.accentColorRenderDetails.push_back(
                {&AddMesh(tube, MeshKind::Cylinder, barrel), 0});
            parts.fireTransforms.emplace_back(&Part(mount, "Muzzle", glm::vec3(0.0f, 0.0f, 0.48f)));
        }
        parts.rotationAnimator = &head.AddComponent<Animator>(spinning);
        parts.graphicsController = &root.AddComponent<GraphicsController>(std::move(graphics));
        MultiShooterSettings settings;
        settings.powerup.destroyOnTrigger = false;
        root.AddComponent<MultiShooterPowerup>(std::move(settings), std::move(parts));
    });
}

}  // namespace cf

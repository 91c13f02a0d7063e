#include "content/templates/PieceTemplates.h"

#include <string>
#include <utility>

#include "combat/Projectile.h"
#include "combat/ShootablePowerCube.h"
#include "content/templates/MeshBuilder.h"
#include "content/templates/PieceAnimators.h"
#include "content/templates/PieceParts.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace cf {

Template PowerCubeTemplate(int hits) {
    auto body = MakeMaterial("PowerCubeBody", {1.0f, 1.0f, 1.0f, 1.0f});
    auto hitPulse = MakePulseAnimatorController("Hit");
    return Template("PowerCube", [body, hitPulse, hits](GameObject& root) {
        // A wall: projectiles bounce off it and each bounce is a hit.
        root.SetLayer(Projectile::kWallLayer);
        auto& box = root.AddComponent<BoxCollider>();
        box.size = glm::vec3(0.8f, 1.2f, 0.8f);
        box.center = glm::vec3(0.0f, 0.6f, 0.0f);
        box.isStatic = true;
        PowerCubeParts parts;
        GameObject& mesh = Part(root, "Body", glm::vec3(0.0f, 0.45f, 0.0f), glm::vec3(0.75f));
        parts.rend = &AddMesh(mesh, MeshKind::Cube, body);
        parts.displayHealth = &AddWorldLabel(root, std::to_string(hits), 1.05f);
        parts.breakSystem = &AddBurst(root, {1.0f, 0.85f, 0.3f, 1.0f}, 30, true);
        parts.anim = &root.AddComponent<Animator>(hitPulse);
        PowerCubeSettings settings;
        settings.totalHealth = hits;
        // Red when almost broken, green when untouched.
        settings.colorGradient = ColorGradient({{0.0f, {0.95f, 0.25f, 0.2f, 1.0f}},
                                                {0.5f, {1.0f, 0.8f, 0.2f, 1.0f}},
                                                {1.0f, {0.35f, 0.85f, 0.4f, 1.0f}}});
        root.AddComponent<ShootablePowerCube>(std::move(settings), std::move(parts));
    });
}

}  // namespace cf

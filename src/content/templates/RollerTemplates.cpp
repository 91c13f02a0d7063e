#include "content/templates/PowerupTemplates.h"

#include <utility>

#include "combat/FatRollerPowerup.h"
#include "combat/Projectile.h"
#include "content/templates/CombatTemplates.h"
#include "content/templates/MeshBuilder.h"
#include "content/templates/PieceAnimators.h"
#include "content/templates/PieceParts.h"
#include "platform/scene/Animator.h"
#include "platform/scene/GameObject.h"

namespace cf {

Template RollerPowerupTemplate() {
    auto drum = MakeMaterial("RollerDrum", {0.95f, 0.6f, 0.15f, 1.0f});
    auto rim = MakeMaterial("RollerRim", {0.4f, 0.25f, 0.1f, 1.0f});
    auto controller = MakePowerupAnimatorController(false);
    const Template roller = MakeFatRollerTemplate();
    return Template("RollerPowerup", [drum, rim, controller, roller](GameObject& root) {
        PowerupParts parts = AddPowerupBase(root, {1.0f, 0.7f, 0.2f, 1.0f}, true, controller);
        GameObject& body =
            Part(root, "Body", glm::vec3(0.0f, kFloat, 0.0f), glm::vec3(0.5f, 0.6f, 0.5f));
        Turn(body, 90.0f, kForward);
        AddMesh(body, MeshKind::Cylinder, drum);
        for (const float side : {-0.31f, 0.31f}) {
            GameObject& cap =
                Part(root, "Rim", glm::vec3(side, kFloat, 0.0f), glm::vec3(0.56f, 0.04f, 0.56f));
            Turn(cap, 90.0f, kForward);
            AddMesh(cap, MeshKind::Cylinder, rim);
        }
        FatRollerPowerupSettings settings;
        settings.fatRollerTemplate = roller;
        root.AddComponent<FatRollerPowerup>(std::move(settings), std::move(parts));
    });
}

Template MakeFatRollerTemplate() {
    ProjectileLook look;
    look.name = "FatRoller";
    look.radius = 0.4f;
    look.trailWidth = 0.8f;
    look.trailTime = 0.6f;
    look.splatBurst = 24;
    const Template roller = MakeProjectileTemplate(look, ProjectileKind::FatRoller);
    auto landing = MakeRollerAnimatorController();
    return Template(look.name, [roller, landing, look](GameObject& root) {
        roller.Build(root);
        // Rollers start at this height, touching the ground.
        root.GetTransform().SetPosition(glm::vec3(0.0f, look.radius, 0.0f));
        root.AddComponent<Animator>(landing);
    });
}

}  // namespace cf

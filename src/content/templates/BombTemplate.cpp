#include "content/templates/PowerupTemplates.h"

#include <utility>

#include "combat/BombPowerup.h"
#include "content/templates/MeshBuilder.h"
#include "content/templates/PieceAnimators.h"
#include "content/templates/PieceParts.h"
#include "platform/scene/GameObject.h"

namespace cf {

Template BombTemplate() {
    auto shell = MakeMaterial("BombShell", {0.18f, 0.18f, 0.22f, 1.0f});
    auto fuse = MakeMaterial("BombFuse", {1.0f, 0.55f, 0.1f, 1.0f});
    auto controller = MakePowerupAnimatorController(false);
    return Template("Bomb", [shell, fuse, controller](GameObject& root) {
        PowerupParts parts = AddPowerupBase(root, {1.0f, 0.3f, 0.2f, 1.0f}, true, controller);
        GameObject& body = Part(root, "Body", glm::vec3(0.0f, kFloat, 0.0f), glm::vec3(0.6f));
        AddMesh(body, MeshKind::Sphere, shell);
        GameObject& cap =
            Part(root, "Cap", glm::vec3(0.0f, kFloat + 0.32f, 0.0f), glm::vec3(0.16f, 0.1f, 0.16f));
        AddMesh(cap, MeshKind::Cylinder, shell);
        GameObject& spark =
            Part(root, "Spark", glm::vec3(0.0f, kFloat + 0.42f, 0.0f), glm::vec3(0.1f));
        AddMesh(spark, MeshKind::Sphere, fuse, true);
        root.AddComponent<BombPowerup>(BombSettings{}, std::move(parts));
    });
}

}  // namespace cf

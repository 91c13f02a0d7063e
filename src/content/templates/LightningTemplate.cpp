#include "content/templates/PowerupTemplates.h"

#include <array>
#include <string>
#include <utility>

#include "combat/LightningPowerup.h"
#include "content/templates/MeshBuilder.h"
#include "content/templates/PieceAnimators.h"
#include "content/templates/PieceParts.h"
#include "platform/scene/GameObject.h"

namespace cf {

Template LightningTemplate() {
    auto bolt = MakeMaterial("LightningBolt", {1.0f, 0.92f, 0.2f, 1.0f});
    auto controller = MakePowerupAnimatorController(false);
    return Template("Lightning", [bolt, controller](GameObject& root) {
        PowerupParts parts = AddPowerupBase(root, {1.0f, 0.95f, 0.5f, 1.0f}, true, controller);
        // Three slanted strokes make the zig-zag.
        const std::array<float, 3> slants{25.0f, -35.0f, 25.0f};
        for (std::size_t i = 0; i < slants.size(); ++i) {
            const float y = kFloat + 0.25f - 0.25f * static_cast<float>(i);
            const float x = i == 1 ? 0.0f : (i == 0 ? 0.06f : -0.06f);
            GameObject& stroke = Part(root, "Stroke" + std::to_string(i), glm::vec3(x, y, 0.0f),
                                      glm::vec3(0.1f, 0.32f, 0.1f));
            Turn(stroke, slants[i], kForward);
            AddMesh(stroke, MeshKind::Cube, bolt, true);
        }
        root.AddComponent<LightningPowerup>(PowerupSettings{}, std::move(parts));
    });
}

}  // namespace cf

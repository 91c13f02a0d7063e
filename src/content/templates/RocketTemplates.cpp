#include "content/templates/PieceTemplates.h"

#include <string>
#include <utility>

#include "arena/GraphicsController.h"
#include "combat/RocketController.h"
#include "combat/RocketLauncherController.h"
#include "content/templates/MeshBuilder.h"
#include "content/templates/PieceParts.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"

namespace cf {

Template RocketLauncherTemplate(float interval) {
    auto frame = MakeMaterial("LauncherFrame", {0.35f, 0.4f, 0.45f, 1.0f});
    auto tubeMaterial = MakeMaterial("LauncherTube", {0.6f, 0.65f, 0.7f, 1.0f});
    const Template rocket = MakeRocketTemplate();
    return Template("RocketLauncher", [frame, tubeMaterial, rocket, interval](GameObject& root) {
        GameObject& base =
            Part(root, "Base", glm::vec3(0.0f, 0.2f, 0.0f), glm::vec3(0.9f, 0.4f, 0.7f));
        AddMesh(base, MeshKind::Cube, frame);
        RocketLauncherParts parts;
        for (const float side : {-0.22f, 0.22f}) {
            GameObject& tube = Part(root, "Tube", glm::vec3(side, 0.6f, 0.0f));
            // Tilted up, so a rocket leaves nose first towards the sky.
            Turn(tube, -60.0f, kRight);
            GameObject& shell = Part(tube, "Shell", glm::vec3(0.0f), glm::vec3(0.26f, 0.6f, 0.26f));
            Turn(shell, 90.0f, kRight);
            AddMesh(shell, MeshKind::Cylinder, tubeMaterial);
            parts.launchTransform.emplace_back(&tube);
        }
        root.AddComponent<RocketLauncherController>(
            RocketLauncherSettings{.rocketTemplate = rocket, .shotTimer = interval},
            std::move(parts));
    });
}

Template MakeRocketTemplate() {
    auto hull = MakeMaterial("RocketHull", {0.9f, 0.9f, 0.92f, 1.0f});
    auto fins = MakeMaterial("RocketFins", {0.55f, 0.55f, 0.6f, 1.0f});
    return Template("Rocket", [hull, fins](GameObject& root) {
        GraphicsSettings graphics;
        GameObject& body = Part(root, "Body", glm::vec3(0.0f), glm::vec3(0.2f, 0.5f, 0.2f));
        Turn(body, 90.0f, kRight);
        graphics.mainColorRenderDetails.push_back({&AddMesh(body, MeshKind::Cylinder, hull), 0});
        GameObject& nose =
            Part(root, "Nose", glm::vec3(0.0f, 0.0f, 0.33f), glm::vec3(0.2f, 0.16f, 0.2f));
        Turn(nose, 90.0f, kRight);
        graphics.accentColorRenderDetails.push_back({&AddMesh(nose, MeshKind::Cone, fins), 0});
        for (int i = 0; i < 2; ++i) {
            GameObject& fin =
                Part(root, "Fin" + std::to_string(i), glm::vec3(0.0f, 0.0f, -0.2f),
                     i == 0 ? glm::vec3(0.42f, 0.03f, 0.14f) : glm::vec3(0.03f, 0.42f, 0.14f));
            graphics.accentColorRenderDetails.push_back({&AddMesh(fin, MeshKind::Cube, fins), 0});
        }
        GameObject& exhaustObject = Part(root, "Exhaust", glm::vec3(0.0f, 0.0f, -0.3f));
        Turn(exhaustObject, 180.0f, kUp);
        auto& exhaust = exhaustObject.AddComponent<ParticleSystem>();
        exhaust.loop = true;
        exhaust.emissionRate = 30.0f;
        exhaust.maxParticles = 40;
        exhaust.startLifetime = 0.5f;
        exhaust.startSpeed = 1.5f;
        exhaust.startSize = 0.15f;
        exhaust.endSize = 2.0f;
        exhaust.startColor = {0.85f, 0.85f, 0.85f, 0.8f};
        exhaust.coneAngle = 15.0f;
        RocketParts parts;
        parts.parentSystem = &exhaust;
        parts.graphicsController = &root.AddComponent<GraphicsController>(std::move(graphics));
        root.AddComponent<RocketController>(std::move(parts));
    });
}

}  // namespace cf

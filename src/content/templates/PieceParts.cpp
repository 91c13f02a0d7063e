#include "content/templates/PieceParts.h"

#include <utility>

#include "content/templates/MeshBuilder.h"
#include "content/templates/Palette.h"
#include "content/templates/UiBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Animator.h"
#include "platform/scene/GameObject.h"

namespace cf {

namespace {

/// Powerups reach from the ground to above the height turrets shoot at.
constexpr glm::vec3 kPowerupVolume{0.8f, 1.2f, 0.8f};

/// The trigger volume every powerup is.
void AddPowerupVolume(GameObject& root) {
    auto& volume = root.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.isStatic = true;
    volume.size = kPowerupVolume;
    volume.center = glm::vec3(0.0f, kPowerupVolume.y * 0.5f, 0.0f);
}

/// A flat ring on the ground under a powerup, in its accent colour.
void AddPad(GameObject& root, const std::shared_ptr<Material>& material) {
    GameObject& pad = Part(root, "Pad", glm::vec3(0.0f, 0.02f, 0.0f), glm::vec3(0.8f, 0.04f, 0.8f));
    AddMesh(pad, MeshKind::Cylinder, material, true);
}

}  // namespace

ParticleSystem& AddBurst(GameObject& parent, glm::vec4 color, int count, bool selfDestruct) {
    GameObject& object = Part(parent, "Burst", glm::vec3(0.0f, kFloat, 0.0f));
    auto& system = object.AddComponent<ParticleSystem>();
    system.playOnAwake = false;
    system.duration = 0.1f;
    system.burstCount = count;
    system.emissionRate = 0.0f;
    system.maxParticles = count;
    system.startLifetime = 0.6f;
    system.startSpeed = 4.0f;
    system.startSize = 0.18f;
    system.startColor = color;
    system.gravity = 4.0f;
    system.shape = EmitterShape::Sphere;
    system.stopAction = selfDestruct ? StopAction::Destroy : StopAction::None;
    return system;
}

PowerupParts AddPowerupBase(GameObject& root, glm::vec4 accent, bool vanishes,
                            std::shared_ptr<const AnimatorController> controller) {
    AddPowerupVolume(root);
    AddPad(root, MakeMaterial(root.Name() + "Pad", accent));
    PowerupParts parts;
    parts.explodeParticleSystem = &AddBurst(root, accent, 24, vanishes);
    if (controller != nullptr) {
        parts.anim = &root.AddComponent<Animator>(std::move(controller));
    }
    return parts;
}

Text& AddWorldLabel(GameObject& parent, const std::string& text, float height) {
    GameObject& object = Part(parent, "Label", glm::vec3(0.0f, height, 0.0f));
    return Label(object, text, 28.0f, kCharcoal, true);
}

}  // namespace cf

#include "content/templates/CombatTemplates.h"

#include <string>
#include <utility>
#include <vector>

#include "arena/GraphicsController.h"
#include "combat/BouncyProjectile.h"
#include "combat/FatRoller.h"
#include "combat/ParticleSystemStopActionCallback.h"
#include "combat/Projectile.h"
#include "combat/TurretPeg.h"
#include "content/templates/MeshBuilder.h"
#include "content/templates/UiBuilder.h"
#include "core/SettingsKeys.h"
#include "platform/core/Ease.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Animator.h"
#include "platform/scene/AnimatorController.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "screens/AnimatorPose.h"

namespace cf {

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};

/// Angle of extra muzzle `i` (from 1): alternately right and left, one step further each pair.
float ExtraMuzzleAngle(int i, float spread) {
    const float side = i % 2 == 1 ? 1.0f : -1.0f;
    return side * static_cast<float>((i + 1) / 2) * spread;
}

}  // namespace

std::shared_ptr<const AnimatorController> MakeTurretAnimatorController(float entranceSeconds) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Turret";
    controller->parameters = {{.name = "Shoot", .type = AnimatorParameterType::Trigger}};
    AnimatorLayer layer;
    layer.name = "Base";
    layer.states = {
        {.name = "Entrance",
         .duration = entranceSeconds,
         .events = {{.name = "OnEntranceAnimationCompleted", .normalizedTime = 1.0f}}},
        {.name = "Idle", .duration = 1.0f, .loop = true},
        {.name = "Shoot", .duration = 0.12f},
    };
    layer.defaultState = "Entrance";
    layer.transitions = {
        {.from = "Entrance", .to = "Idle", .exitTime = 1.0f},
        {.from = "Idle", .to = "Shoot", .conditions = {{.parameter = "Shoot"}}},
        {.from = "Shoot", .to = "Idle", .exitTime = 1.0f},
    };
    controller->layers.push_back(std::move(layer));
    return controller;
}

std::shared_ptr<const AnimatorController> MakePegAnimatorController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Peg";
    AnimatorLayer layer;
    layer.name = "Base";
    layer.states = {{.name = "Idle", .duration = 1.0f, .loop = true}};
    AddBoolLoop(*controller, layer, "Active", "Idle", "Selectable", 0.8f);
    controller->layers.push_back(std::move(layer));
    return controller;
}

Template MakeTrailTemplate(const ProjectileLook& look) {
    auto material = MakeMaterial(look.name + "Trail", look.neutralColor);
    return Template(look.name + "Trail", [look, material](GameObject& root) {
        auto& trail = root.AddComponent<TrailRenderer>();
        trail.time = look.trailTime;
        trail.width = look.trailWidth;
        trail.minVertexDistance = 0.1f;
        trail.SetSharedMaterial(material);
    });
}

Template MakeSplatTemplate(const ProjectileLook& look) {
    return Template(look.name + "Splat", [look](GameObject& root) {
        auto& system = root.AddComponent<ParticleSystem>();
        system.playOnAwake = false;
        system.loop = false;
        system.duration = 0.1f;
        system.burstCount = look.splatBurst;
        system.emissionRate = 0.0f;
        system.maxParticles = look.splatBurst;
        system.startLifetime = look.splatLifetime;
        system.startSpeed = look.splatSpeed;
        system.startSize = look.splatSize;
        system.startColor = look.neutralColor;
        system.gravity = 6.0f;
        system.shape = EmitterShape::Sphere;
        system.endSize = 0.4f;
        system.stopAction = StopAction::Callback;
        root.AddComponent<ParticleSystemStopActionCallback>();
    });
}

Template MakeProjectileTemplate(const ProjectileLook& look, ProjectileKind kind,
                                bool explodeOnHit) {
    auto material = MakeMaterial(look.name, look.neutralColor);
    ProjectileSettings settings{.explodeOnHit = explodeOnHit,
                                .splatSystemTemplate = MakeSplatTemplate(look),
                                .trailTemplate = MakeTrailTemplate(look)};
    return Template(look.name, [look, kind, material, settings](GameObject& root) {
        root.SetLayer(kProjectileLayer);
        // Projectiles meet walls and powerups, never each other.
        Physics().SetLayersCollide(kProjectileLayer, kProjectileLayer, false);
        auto& collider = root.AddComponent<SphereCollider>();
        collider.radius = look.radius;
        collider.probe = true;
        GameObject& mesh = Part(root, "Mesh", glm::vec3(0.0f), glm::vec3(look.radius * 2.0f));
        ProjectileParts parts;
        parts.rend = &AddMesh(mesh, MeshKind::Sphere, material, true);
        switch (kind) {
            case ProjectileKind::Plain:
                root.AddComponent<Projectile>(settings, parts);
                break;
            case ProjectileKind::Bouncy:
                root.AddComponent<BouncyProjectile>(settings, parts);
                break;
            case ProjectileKind::FatRoller:
                root.AddComponent<FatRoller>(settings, parts);
                break;
        }
    });
}

Template MakeTurretTemplate(const TurretLook& look, TurretSettings settings) {
    auto body = MakeMaterial(look.name + "Body", look.neutralColor);
    auto accent = MakeMaterial(look.name + "Accent", look.neutralColor * 0.7f);
    auto glow = MakeMaterial(look.name + "Glow", glm::vec4(1.0f));
    auto animation = MakeTurretAnimatorController(look.entranceSeconds);
    return Template(look.name, [look, settings, body, accent, glow, animation](GameObject& root) {
        GraphicsSettings graphics;
        TurretParts parts;

        GameObject& base =
            Part(root, "Base", glm::vec3(0.0f, look.baseHeight * 0.5f, 0.0f),
                 glm::vec3(look.baseRadius * 2.0f, look.baseHeight, look.baseRadius * 2.0f));
        graphics.mainColorRenderDetails.push_back({&AddMesh(base, MeshKind::Cylinder, body), 0});
        GameObject& ring = Part(root, "GlowRing", glm::vec3(0.0f, look.baseHeight, 0.0f),
                                glm::vec3(look.baseRadius * 2.1f, 0.04f, look.baseRadius * 2.1f));
        graphics.glowColorRenderDetails.push_back(
            {&AddMesh(ring, MeshKind::Cylinder, glow, true), 0});

        const float headY = look.baseHeight + look.headSize * 0.5f;
        GameObject& head = Part(root, "Head", glm::vec3(0.0f, headY, 0.0f));
        parts.turretRotationalTransform = &head;
        GameObject& headMesh = Part(head, "HeadMesh", glm::vec3(0.0f), glm::vec3(look.headSize));
        graphics.mainColorRenderDetails.push_back({&AddMesh(headMesh, MeshKind::Sphere, body), 0});

        const auto addBarrel = [&](const std::string& suffix, float degrees) -> GameObject& {
            GameObject& mount = Part(head, "Mount" + suffix, glm::vec3(0.0f));
            Turn(mount, degrees, kUp);
            const float reach = look.headSize * 0.5f + look.barrelLength;
            GameObject& barrel = Part(
                mount, "Barrel" + suffix, glm::vec3(0.0f, 0.0f, reach - look.barrelLength * 0.5f),
                glm::vec3(look.barrelRadius * 2.0f, look.barrelLength, look.barrelRadius * 2.0f));
            Turn(barrel, 90.0f, kRight);
            graphics.accentColorRenderDetails.push_back(
                {&AddMesh(barrel, MeshKind::Cylinder, accent), 0});
            return Part(mount, "Muzzle" + suffix, glm::vec3(0.0f, 0.0f, reach));
        };
        parts.fireTransform = &addBarrel("", 0.0f);
        for (int i = 1; i <= look.extraMuzzles; ++i) {
            parts.extraFireTransforms.emplace_back(
                &addBarrel(std::to_string(i), ExtraMuzzleAngle(i, look.muzzleSpread)));
        }

        GameObject& fever =
            Part(root, "FeverCanvas", glm::vec3(0.0f, look.baseHeight + 0.02f, 0.0f));
        parts.feverCanvasParent = &fever;
        GameObject& fill = Part(fever, "PowerShotFill", glm::vec3(0.0f));
        auto& image = fill.AddComponent<Image>();
        image.fillDirection = FillDirection::Vertical;
        image.raycastTarget = false;
        parts.powerShotFillImage = &image;

        parts.anim = &root.AddComponent<Animator>(animation);
        parts.graphicsController = &root.AddComponent<GraphicsController>(std::move(graphics));
        root.AddComponent<TurretController>(settings, std::move(parts));
    });
}

TurretLook BasicTurretLook() {
    return TurretLook{};
}

TurretLook TwinTurretLook() {
    TurretLook look;
    look.name = "TwinTurret";
    look.extraMuzzles = 2;
    look.headSize = 0.6f;
    look.barrelLength = 0.45f;
    return look;
}

TurretLook BouncyTurretLook() {
    TurretLook look;
    look.name = "BouncyTurret";
    look.baseRadius = 0.5f;
    look.barrelRadius = 0.16f;
    look.barrelLength = 0.4f;
    return look;
}

Template MakePegTemplate(const PegLook& look, int index) {
    auto bodyMaterial = MakeMaterial("PegBody", look.bodyColor);
    auto highlightMaterial = MakeMaterial("PegHighlight", look.highlightColor);
    auto animation = MakePegAnimatorController();
    const std::string tag = keys::Peg(index);
    return Template(tag, [look, tag, bodyMaterial, highlightMaterial, animation](GameObject& root) {
        root.SetLayer(TurretPeg::kPegLayer);
        auto& collider = root.AddComponent<BoxCollider>();
        collider.size = glm::vec3(look.radius * 2.0f, 0.5f, look.radius * 2.0f);
        collider.center = glm::vec3(0.0f, 0.25f, 0.0f);
        collider.isStatic = true;

        TurretPegParts parts;
        GameObject& body = Part(root, "Body", glm::vec3(0.0f, look.thickness * 0.5f, 0.0f),
                                glm::vec3(look.radius * 2.0f, look.thickness, look.radius * 2.0f));
        parts.pegTransform = &body;
        GraphicsSettings graphics;
        graphics.mainColorRenderDetails.push_back(
            {&AddMesh(body, MeshKind::Cylinder, bodyMaterial), 0});
        GameObject& highlight =
            Part(root, "Highlight", glm::vec3(0.0f, look.thickness * 0.25f, 0.0f),
                 glm::vec3(look.radius * 2.4f, look.thickness * 0.5f, look.radius * 2.4f));
        AddMesh(highlight, MeshKind::Cylinder, highlightMaterial, true);
        highlight.SetActive(false);
        parts.highlight = &highlight;
        parts.spawnTransform = &Part(root, "SpawnPoint", glm::vec3(0.0f, look.thickness, 0.0f));
        // The waiting turret's picture floats over a peg that can take it and pulses while
        // the peg waits; it shrinks away otherwise.
        GameObject& display = Part(root, "DisplayImage", glm::vec3(0.0f, 1.2f, 0.0f));
        display.GetTransform().SetLocalScale(glm::vec3(0.0f));
        auto& image = display.AddComponent<Image>();
        image.raycastTarget = false;
        parts.displayImage = &image;

        Animator& anim = root.AddComponent<Animator>(animation);
        parts.anim = &anim;
        AnimatorPose& pulse = display.AddComponent<AnimatorPose>();
        pulse.SetSource(&anim);
        pulse.SetKeys({{.state = "Idle", .fromScale = 0.0f, .toScale = 0.0f},
                       {.state = "Selectable",
                        .fromScale = look.pictureSize,
                        .toScale = look.pictureSize * 1.2f,
                        .ease = Ease::InOutSine,
                        .pingPong = true}});
        parts.graphicsController = &root.AddComponent<GraphicsController>(std::move(graphics));
        root.AddComponent<TurretPeg>(TurretPegSettings{tag}, std::move(parts));
    });
}

}  // namespace cf

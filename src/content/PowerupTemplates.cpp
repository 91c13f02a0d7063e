#include "content/PowerupTemplates.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "arena/GraphicsController.h"
#include "combat/AttackingZombie.h"
#include "combat/BombPowerup.h"
#include "combat/FatRollerPowerup.h"
#include "combat/LightningPowerup.h"
#include "combat/MultiShooterPowerup.h"
#include "combat/MultiplyPowerup.h"
#include "combat/PlaneProjectile.h"
#include "combat/Projectile.h"
#include "combat/RocketController.h"
#include "combat/RocketLauncherController.h"
#include "combat/ShootablePowerCube.h"
#include "combat/ShootableTarget.h"
#include "combat/TimedMultiplierPowerup.h"
#include "content/CombatTemplates.h"
#include "content/MeshBuilder.h"
#include "content/Palette.h"
#include "content/UiBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Animator.h"
#include "platform/scene/AnimatorController.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace cf {

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
/// Pickups reach from the ground to above the height turrets shoot at.
constexpr glm::vec3 kPickupVolume{0.8f, 1.2f, 0.8f};
constexpr float kFloat = 0.6f;

/// A one-shot burst under `parent`; with `selfDestruct` it goes once its particles have.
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

/// The trigger volume every pickup is.
void AddPickupVolume(GameObject& root) {
    auto& volume = root.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.isStatic = true;
    volume.size = kPickupVolume;
    volume.center = glm::vec3(0.0f, kPickupVolume.y * 0.5f, 0.0f);
}

/// A flat ring on the ground under a pickup, in its accent colour.
void AddPad(GameObject& root, const std::shared_ptr<Material>& material) {
    GameObject& pad = Part(root, "Pad", glm::vec3(0.0f, 0.02f, 0.0f), glm::vec3(0.8f, 0.04f, 0.8f));
    AddMesh(pad, MeshKind::Cylinder, material, true);
}

/// The common parts of a pickup: volume, pad, burst and (for the ones that vanish) the
/// vanishing animator.
PowerupParts AddPickupBase(GameObject& root, glm::vec4 accent, bool vanishes,
                           std::shared_ptr<const AnimatorController> controller) {
    AddPickupVolume(root);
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

Template BombTemplate() {
    auto shell = MakeMaterial("BombShell", {0.18f, 0.18f, 0.22f, 1.0f});
    auto fuse = MakeMaterial("BombFuse", {1.0f, 0.55f, 0.1f, 1.0f});
    auto controller = MakePowerupAnimatorController(false);
    return Template("Bomb", [shell, fuse, controller](GameObject& root) {
        PowerupParts parts = AddPickupBase(root, {1.0f, 0.3f, 0.2f, 1.0f}, true, controller);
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

Template RollerPickupTemplate() {
    auto drum = MakeMaterial("RollerDrum", {0.95f, 0.6f, 0.15f, 1.0f});
    auto rim = MakeMaterial("RollerRim", {0.4f, 0.25f, 0.1f, 1.0f});
    auto controller = MakePowerupAnimatorController(false);
    const Template roller = MakeFatRollerTemplate();
    return Template("RollerPickup", [drum, rim, controller, roller](GameObject& root) {
        PowerupParts parts = AddPickupBase(root, {1.0f, 0.7f, 0.2f, 1.0f}, true, controller);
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

Template LightningTemplate() {
    auto bolt = MakeMaterial("LightningBolt", {1.0f, 0.92f, 0.2f, 1.0f});
    auto controller = MakePowerupAnimatorController(false);
    return Template("Lightning", [bolt, controller](GameObject& root) {
        PowerupParts parts = AddPickupBase(root, {1.0f, 0.95f, 0.5f, 1.0f}, true, controller);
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

/// The multiplier's disc with its "xN" label and pulsing body; also the timed multiplier's.
MultiplyParts BuildMultiplier(GameObject& root, const std::shared_ptr<Material>& face,
                              glm::vec4 accent, bool vanishes, int multiplyValue,
                              std::shared_ptr<const AnimatorController> controller) {
    MultiplyParts parts;
    parts.powerup = AddPickupBase(root, accent, vanishes, std::move(controller));
    GameObject& body = Part(root, "Body", glm::vec3(0.0f, kFloat, 0.0f));
    GameObject& disc = Part(body, "Disc", glm::vec3(0.0f), glm::vec3(0.62f, 0.12f, 0.62f));
    Turn(disc, 90.0f, kRight);
    AddMesh(disc, MeshKind::Cylinder, face);
    parts.hitAnim = &body.AddComponent<Animator>(MakePulseAnimatorController("Bloop"));
    parts.displayText =
        &AddWorldLabel(root, MultiplyPowerup::DisplayString(multiplyValue), kFloat + 0.5f);
    return parts;
}

Template MultiplierTemplate(int multiplyValue) {
    auto face = MakeMaterial("MultiplierFace", {0.3f, 0.85f, 0.45f, 1.0f});
    auto controller = MakePowerupAnimatorController(false);
    return Template("Multiplier", [face, controller, multiplyValue](GameObject& root) {
        MultiplyParts parts =
            BuildMultiplier(root, face, {0.5f, 1.0f, 0.6f, 1.0f}, true, multiplyValue, controller);
        MultiplySettings settings;
        settings.multiplyValue = multiplyValue;
        root.AddComponent<MultiplyPowerup>(settings, std::move(parts));
    });
}

Template TimedMultiplierTemplate(int multiplyValue) {
    auto face = MakeMaterial("TimedMultiplierFace", {0.6f, 0.4f, 0.95f, 1.0f});
    auto controller = MakePowerupAnimatorController(true);
    return Template("TimedMultiplier", [face, controller, multiplyValue](GameObject& root) {
        TimedMultiplierParts parts;
        // It stays for the whole level, multiplying in every window.
        parts.multiply = BuildMultiplier(root, face, {0.75f, 0.6f, 1.0f, 1.0f}, false,
                                         multiplyValue, controller);
        GameObject& gauge =
            Part(root, "Gauge", glm::vec3(-0.4f, 0.05f, -0.5f), glm::vec3(0.8f, 0.16f, 1.0f));
        Turn(gauge, 90.0f, kRight);
        auto& fill = gauge.AddComponent<Image>();
        fill.color = {0.75f, 0.6f, 1.0f, 1.0f};
        fill.raycastTarget = false;
        fill.SetFillAmount(0.0f);
        parts.fillImage = &fill;
        TimedMultiplierSettings settings;
        settings.multiply.powerup.destroyOnTrigger = false;
        settings.multiply.multiplyValue = multiplyValue;
        root.AddComponent<TimedMultiplierPowerup>(settings, std::move(parts));
    });
}

Template MultiShooterTemplate() {
    auto body = MakeMaterial("MultiShooterBody", {0.8f, 0.8f, 0.84f, 1.0f});
    auto barrel = MakeMaterial("MultiShooterBarrel", {0.45f, 0.45f, 0.5f, 1.0f});
    auto spinning = MakeMultiShooterAnimatorController();
    return Template("MultiShooter", [body, barrel, spinning](GameObject& root) {
        // No vanish: once set off it is a turret for the rest of the level.
        MultiShooterParts parts;
        parts.powerup = AddPickupBase(root, {0.9f, 0.9f, 0.95f, 1.0f}, false, nullptr);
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
    ShootableTargetParts parts;
    parts.displayNumber = &AddWorldLabel(root, "", 1.3f);
    parts.graphicsController = &root.AddComponent<GraphicsController>(std::move(graphics));
    return parts;
}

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

// The size is written out and must match the rows. A larger size would add pairs of the zero
// enumerator, Bomb, and an empty name, so an empty name would then be read as a bomb.
constexpr std::array<std::pair<PieceKind, std::string_view>, 11> kPieceNames{{
    {PieceKind::Bomb, "bomb"},
    {PieceKind::Roller, "roller"},
    {PieceKind::Lightning, "lightning"},
    {PieceKind::Multiplier, "multiplier"},
    {PieceKind::MultiShooter, "multiShooter"},
    {PieceKind::TimedMultiplier, "timedMultiplier"},
    {PieceKind::RocketLauncher, "rocketLauncher"},
    {PieceKind::Plane, "plane"},
    {PieceKind::PowerCube, "powerCube"},
    {PieceKind::Target, "target"},
    {PieceKind::LandingAttacker, "landingAttacker"},
}};

}  // namespace

// The view points at a string literal and so never dangles. A kind without a row gives an empty
// view.
std::string_view PieceKindName(PieceKind kind) {
    for (const auto& [k, name] : kPieceNames) {
        if (k == kind) {
            return name;
        }
    }
    return {};
}

// Matching is exact and case-sensitive: "multiShooter" is found, "multishooter" gives nullopt.
std::optional<PieceKind> PieceKindFromName(std::string_view name) {
    for (const auto& [kind, n] : kPieceNames) {
        if (n == name) {
            return kind;
        }
    }
    return std::nullopt;
}

Template MakePieceTemplate(PieceKind kind, const PieceOptions& options) {
    // There is no default case, which lets a compiler warn when an enumerator is left out. A value
    // outside the enum falls through to the empty Template below.
    switch (kind) {
        case PieceKind::Bomb:
            return BombTemplate();
        case PieceKind::Roller:
            return RollerPickupTemplate();
        case PieceKind::Lightning:
            return LightningTemplate();
        case PieceKind::Multiplier:
            return MultiplierTemplate(options.multiplyValue);
        case PieceKind::MultiShooter:
            return MultiShooterTemplate();
        case PieceKind::TimedMultiplier:
            return TimedMultiplierTemplate(options.multiplyValue);
        case PieceKind::RocketLauncher:
            return RocketLauncherTemplate(options.rocketInterval);
        case PieceKind::Plane:
            return PlaneTemplate();
        case PieceKind::PowerCube:
            return PowerCubeTemplate(options.hits);
        case PieceKind::Target:
            return TargetTemplate(options.maxHealth);
        case PieceKind::LandingAttacker:
            return LandingAttackerTemplate(options.maxHealth);
    }
    return {};
}

std::shared_ptr<const AnimatorController> MakePowerupAnimatorController(bool withActiveWindow) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = withActiveWindow ? "TimedPowerup" : "Powerup";
    controller->parameters = {{.name = "Vanish", .type = AnimatorParameterType::Trigger}};
    AnimatorLayer layer;
    layer.name = "Base";
    layer.states = {
        {.name = "Idle", .duration = 1.2f, .loop = true},
        {.name = "Vanish",
         .duration = 0.3f,
         .events = {{.name = "OnAnimationCompleted", .normalizedTime = 1.0f}}},
    };
    layer.defaultState = "Idle";
    layer.transitions = {{.to = "Vanish", .conditions = {{.parameter = "Vanish"}}}};
    if (withActiveWindow) {
        AddBoolLoop(*controller, layer, "Active", "Idle", "Active", 0.6f);
    }
    controller->layers.push_back(std::move(layer));
    return controller;
}

std::shared_ptr<const AnimatorController> MakePulseAnimatorController(std::string_view trigger) {
    auto controller = std::make_shared<AnimatorController>();
    const std::string name(trigger);
    controller->name = "Pulse" + name;
    controller->parameters = {{.name = name, .type = AnimatorParameterType::Trigger}};
    AnimatorLayer layer;
    layer.name = "Base";
    layer.states = {
        {.name = "Idle", .duration = 1.0f, .loop = true},
        {.name = name, .duration = 0.15f},
    };
    layer.defaultState = "Idle";
    layer.transitions = {
        {.to = name, .conditions = {{.parameter = name}}},
        {.from = name, .to = "Idle", .exitTime = 1.0f},
    };
    controller->layers.push_back(std::move(layer));
    return controller;
}

std::shared_ptr<const AnimatorController> MakeMultiShooterAnimatorController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "MultiShooter";
    controller->parameters = {{.name = "Bloop", .type = AnimatorParameterType::Trigger},
                              {.name = "Rotating", .type = AnimatorParameterType::Bool}};
    AnimatorLayer spin;
    spin.name = "Spin";
    spin.states = {
        {.name = "Still", .duration = 1.0f, .loop = true},
        {.name = "Rotating", .duration = 1.0f, .loop = true},
    };
    spin.transitions = {
        {.from = "Still", .to = "Rotating", .conditions = {{.parameter = "Rotating"}}},
        {.from = "Rotating",
         .to = "Still",
         .conditions = {{.parameter = "Rotating", .mode = AnimatorConditionMode::IfNot}}},
    };
    controller->layers.push_back(std::move(spin));
    AnimatorLayer pulse;
    pulse.name = "Pulse";
    pulse.states = {
        {.name = "Idle", .duration = 1.0f, .loop = true},
        {.name = "Bloop", .duration = 0.15f},
    };
    pulse.transitions = {
        {.to = "Bloop", .conditions = {{.parameter = "Bloop"}}},
        {.from = "Bloop", .to = "Idle", .exitTime = 1.0f},
    };
    controller->layers.push_back(std::move(pulse));
    return controller;
}

std::shared_ptr<const AnimatorController> MakeRollerAnimatorController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "FatRoller";
    AnimatorLayer layer;
    layer.name = "Base";
    layer.states = {
        {.name = "Landing",
         .duration = 0.35f,
         .events = {{.name = "OnLanding", .normalizedTime = 1.0f}}},
        {.name = "Rolling", .duration = 0.5f, .loop = true},
    };
    layer.defaultState = "Landing";
    layer.transitions = {{.from = "Landing", .to = "Rolling", .exitTime = 1.0f}};
    controller->layers.push_back(std::move(layer));
    return controller;
}

std::shared_ptr<const AnimatorController> MakeLandingAttackerAnimatorController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "LandingAttacker";
    controller->parameters = {{.name = "Kill", .type = AnimatorParameterType::Trigger}};
    AnimatorLayer layer;
    layer.name = "Base";
    layer.states = {
        {.name = "Landing",
         .duration = 0.8f,
         .events = {{.name = "OnLand", .normalizedTime = 1.0f}}},
        {.name = "Idle", .duration = 1.0f, .loop = true},
        {.name = "Death", .duration = 0.6f, .events = {{.name = "OnKill", .normalizedTime = 1.0f}}},
    };
    layer.defaultState = "Landing";
    layer.transitions = {
        {.from = "Landing", .to = "Idle", .exitTime = 1.0f},
        {.from = "Idle", .to = "Death", .conditions = {{.parameter = "Kill"}}},
    };
    controller->layers.push_back(std::move(layer));
    return controller;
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

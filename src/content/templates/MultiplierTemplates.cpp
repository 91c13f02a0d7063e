#include "content/templates/PowerupTemplates.h"

#include <utility>

#include "combat/MultiplyPowerup.h"
#include "combat/TimedMultiplierPowerup.h"
#include "content/templates/MeshBuilder.h"
#include "content/templates/PieceAnimators.h"
#include "content/templates/PieceParts.h"
#include "platform/scene/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace cf {

namespace {

/// The multiplier's disc with its "xN" label and pulsing body; also the timed multiplier's.
MultiplyParts BuildMultiplier(GameObject& root, const std::shared_ptr<Material>& face,
                              glm::vec4 accent, bool vanishes, int multiplyValue,
                              std::shared_ptr<const AnimatorController> controller) {
    MultiplyParts parts;
    parts.powerup = AddPowerupBase(root, accent, vanishes, std::move(controller));
    GameObject& body = Part(root, "Body", glm::vec3(0.0f, kFloat, 0.0f));
    GameObject& disc = Part(body, "Disc", glm::vec3(0.0f), glm::vec3(0.62f, 0.12f, 0.62f));
    Turn(disc, 90.0f, kRight);
    AddMesh(disc, MeshKind::Cylinder, face);
    parts.hitAnim = &body.AddComponent<Animator>(MakePulseAnimatorController("Bloop"));
    parts.displayText =
        &AddWorldLabel(root, MultiplyPowerup::DisplayString(multiplyValue), kFloat + 0.5f);
    return parts;
}

}  // namespace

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

}  // namespace cf

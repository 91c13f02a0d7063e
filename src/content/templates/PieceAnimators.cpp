#include "content/templates/PieceAnimators.h"

#include <string>
#include <utility>

#include "content/templates/UiBuilder.h"
#include "platform/scene/AnimatorController.h"

namespace cf {

namespace {

/// A layer resting in a looping "Idle" that plays the state `trigger` briefly each time the
/// trigger of that name is set.
AnimatorLayer PulseLayer(std::string layerName, const std::string& trigger) {
    AnimatorLayer layer;
    layer.name = std::move(layerName);
    layer.states = {
        {.name = "Idle", .duration = 1.0f, .loop = true},
        {.name = trigger, .duration = 0.15f},
    };
    layer.defaultState = "Idle";
    layer.transitions = {
        {.to = trigger, .conditions = {{.parameter = trigger}}},
        {.from = trigger, .to = "Idle", .exitTime = 1.0f},
    };
    return layer;
}

}  // namespace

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
    controller->layers.push_back(PulseLayer("Base", name));
    return controller;
}

std::shared_ptr<const AnimatorController> MakeMultiShooterAnimatorController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "MultiShooter";
    controller->parameters = {{.name = "Bloop", .type = AnimatorParameterType::Trigger}};
    AnimatorLayer spin;
    spin.name = "Spin";
    spin.states = {{.name = "Still", .duration = 1.0f, .loop = true}};
    AddBoolLoop(*controller, spin, "Rotating", "Still", "Rotating", 1.0f);
    controller->layers.push_back(std::move(spin));
    controller->layers.push_back(PulseLayer("Pulse", "Bloop"));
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

}  // namespace cf

#include "content/templates/UiBuilder.h"

#include "platform/engine/Engine.h"
#include "platform/scene/Animator.h"
#include "platform/scene/AnimatorController.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace cf {

GameObject& Child(GameObject& parent, std::string name) {
    return Engine::Current().CreateObject(std::move(name), &parent);
}

UiRect& Place(GameObject& object, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
              glm::vec2 pivot) {
    UiRect& rect = object.AddComponent<UiRect>();
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

UiRect& PlaceWide(GameObject& object, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                  glm::vec2 pivot) {
    UiRect* existing = object.GetComponent<UiRect>();
    UiRect& rect = existing != nullptr ? *existing : object.AddComponent<UiRect>();
    rect.wide = UiRect::WidePlacement{.anchorMin = anchor,
                                      .anchorMax = anchor,
                                      .pivot = pivot,
                                      .shift = position - rect.anchoredPosition,
                                      .sizeDelta = size};
    return rect;
}

UiRect& Stretch(GameObject& object, float inset) {
    UiRect& rect = object.AddComponent<UiRect>();
    rect.StretchToParent();
    rect.sizeDelta -= glm::vec2(2.0f * inset);
    return rect;
}

Image& Fill(GameObject& object, glm::vec4 color, float cornerRadius, bool raycastTarget) {
    Image& image = object.AddComponent<Image>();
    image.color = color;
    image.cornerRadius = cornerRadius;
    image.raycastTarget = raycastTarget;
    return image;
}

Image& Backdrop(GameObject& parent, std::string name, glm::vec4 color, bool raycastTarget) {
    GameObject& object = Child(parent, std::move(name));
    Stretch(object).coverScreen = true;
    return Fill(object, color, 0.0f, raycastTarget);
}

Text& Label(GameObject& object, std::string text, float fontSize, glm::vec4 color, bool bold) {
    Text& label = object.AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.bold = bold;
    label.raycastTarget = false;
    return label;
}

Canvas& ScreenCanvas(GameObject& root, int sortOrder) {
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortOrder = sortOrder;
    canvas.referenceResolution = kPortraitBox;
    // Screens are laid out inside a box kept whole, so they stay on screen from tall phones to
    // ultrawide windows; landscape has a box of its own, as keeping the portrait one whole there
    // would shrink text below what a player reads.
    canvas.wideResolution = kLandscapeBox;
    canvas.scaleMode = CanvasScaleMode::Expand;
    return canvas;
}

Animator& ScreenAnimator(GameObject& object, std::shared_ptr<const AnimatorController> controller) {
    Animator& animator = object.AddComponent<Animator>(std::move(controller));
    animator.SetUpdateMode(AnimatorUpdateMode::Unscaled);
    return animator;
}

void AddBoolLoop(AnimatorController& controller, AnimatorLayer& layer, const std::string& parameter,
                 const std::string& restState, std::string loopState, float loopSeconds) {
    controller.parameters.push_back({.name = parameter, .type = AnimatorParameterType::Bool});
    layer.states.push_back({.name = loopState, .duration = loopSeconds, .loop = true});
    layer.transitions.push_back(
        {.from = restState, .to = loopState, .conditions = {{.parameter = parameter}}});
    layer.transitions.push_back(
        {.from = std::move(loopState),
         .to = restState,
         .conditions = {{.parameter = parameter, .mode = AnimatorConditionMode::IfNot}}});
}

std::shared_ptr<const AnimatorController> MakeBoolLoopController(std::string name,
                                                                 std::string parameter,
                                                                 float idleSeconds,
                                                                 std::string loopState,
                                                                 float loopSeconds) {
    AnimatorController c;
    c.name = std::move(name);
    AnimatorLayer layer;
    layer.states = {{.name = "Idle", .duration = idleSeconds}};
    AddBoolLoop(c, layer, parameter, "Idle", std::move(loopState), loopSeconds);
    c.layers = {std::move(layer)};
    return std::make_shared<const AnimatorController>(std::move(c));
}

}  // namespace cf

#include "content/templates/TutorialTemplates.h"

#include <utility>

#include "content/templates/Palette.h"
#include "content/templates/SortOrder.h"
#include "content/templates/UiBuilder.h"
#include "platform/scene/Animator.h"
#include "platform/scene/AnimatorController.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "screens/AnimatorPose.h"
#include "screens/TutorialCanvas.h"
#include "screens/TutorialController.h"

namespace cf {

namespace {

constexpr float kHandSize = 64.0f;
// Share of the screen's height where the hints sit.
constexpr float kHintHeight = 0.9f;
// Landscape: the hints' centre above the bottom edge, in the strip kept clear below the field.
constexpr float kWideHintLift = 38.0f;
// Above the HUD, below the end screens.

}  // namespace

std::shared_ptr<const AnimatorController> MakeTutorialHandController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        AnimatorController c;
        c.name = "TutorialHand";
        c.parameters = {{.name = "Active", .type = AnimatorParameterType::Bool},
                        {.name = "ActiveNoClick", .type = AnimatorParameterType::Bool},
                        {.name = "Reset", .type = AnimatorParameterType::Trigger}};
        AnimatorLayer layer;
        layer.states = {{.name = "Hidden", .duration = 0.2f},
                        {.name = "Tap", .duration = 0.8f, .loop = true},
                        {.name = "Move", .duration = 0.6f, .loop = true}};
        using Mode = AnimatorConditionMode;
        layer.transitions = {
            {.to = "Hidden",
             .conditions = {{.parameter = "Active", .mode = Mode::IfNot},
                            {.parameter = "ActiveNoClick", .mode = Mode::IfNot}}},
            {.to = "Move", .conditions = {{.parameter = "ActiveNoClick"}, {.parameter = "Reset"}}},
            {.from = "Move",
             .to = "Tap",
             .conditions = {{.parameter = "Active"},
                            {.parameter = "ActiveNoClick", .mode = Mode::IfNot}}},
            {.to = "Tap", .conditions = {{.parameter = "Active"}, {.parameter = "Reset"}}},
        };
        layer.defaultState = "Hidden";
        c.layers = {std::move(layer)};
        return std::make_shared<const AnimatorController>(std::move(c));
    }();
    return controller;
}

Template MakeTutorialCanvasTemplate() {
    return Template("TutorialCanvas", [](GameObject& root) {
        ScreenCanvas(root, sort_order::kTutorial);

        // The rect's pivot is the fingertip, which lands on the arena point.
        GameObject& hand = Child(root, "Hand");
        UiRect& handRect =
            Place(hand, {0.5f, 0.5f}, {0.0f, 0.0f}, {kHandSize, kHandSize}, {0.5f, 0.0f});
        Animator& handAnim = ScreenAnimator(hand, MakeTutorialHandController());
        GameObject& finger = Child(hand, "Finger");
        Stretch(finger);
        Fill(finger, kHandEdge, kHandSize * 0.5f, false);
        GameObject& fingerTop = Child(finger, "Top");
        Stretch(fingerTop, 5.0f);
        Fill(fingerTop, kHand, kHandSize * 0.5f - 5.0f, false);
        AnimatorPose& pose = finger.AddComponent<AnimatorPose>();
        pose.SetSource(&handAnim);
        pose.SetKeys({{.state = "Hidden", .fromScale = 0.0f, .toScale = 0.0f},
                      {.state = "Tap", .fromScale = 1.0f, .toScale = 0.78f, .pingPong = true},
                      {.state = "Move", .fromScale = 1.0f, .toScale = 1.0f}});

        // Low on the screen, clear of the HUD above and of every screen's buttons.
        GameObject& hint = Child(root, "HintText");
        Place(hint, {0.5f, kHintHeight}, {0.0f, 0.0f}, {460.0f, 80.0f});
        PlaceWide(hint, {0.5f, 1.0f}, {0.0f, -kWideHintLift}, {460.0f, 60.0f});
        // The panel and the text share the object that the overlay shows with its text.
        Fill(hint, kHintPanel, 18.0f, false);
        Text& text = Label(hint, "", 28.0f, kWhite, true);
        hint.SetActive(false);

        root.AddComponent<TutorialCanvas>(
            TutorialCanvasParts{.handAnim = &handAnim, .hand = &handRect, .tutorialText = &text});
    });
}

Template MakeTutorialHintTemplate(std::string text) {
    return Template("TutorialHint", [text = std::move(text)](GameObject& root) {
        ScreenCanvas(root, sort_order::kTutorial);
        GameObject& panel = Child(root, "Panel");
        Place(panel, {0.5f, kHintHeight}, {0.0f, 0.0f}, {460.0f, 80.0f});
        PlaceWide(panel, {0.5f, 1.0f}, {0.0f, -kWideHintLift}, {460.0f, 60.0f});
        Fill(panel, kHintPanel, 18.0f, false);
        GameObject& label = Child(panel, "Text");
        Stretch(label, 10.0f);
        Label(label, text, 26.0f, kWhite, false);
        root.AddComponent<TutorialController>();
    });
}

}  // namespace cf

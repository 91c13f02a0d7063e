#include "content/templates/FlowScreenParts.h"

#include <algorithm>
#include <utility>

#include "content/templates/UiBuilder.h"
#include "platform/scene/Animator.h"
#include "platform/scene/AnimatorController.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/AnimatorPose.h"

namespace cf {

Text& CoverLabel(GameObject& parent, std::string text, float size, glm::vec4 color, bool bold) {
    GameObject& object = Child(parent, "Label");
    Stretch(object);
    return Label(object, std::move(text), size, color, bold);
}

Text& PlacedLabel(GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                  glm::vec2 size, std::string text, float fontSize, glm::vec4 color, bool bold) {
    GameObject& object = Child(parent, std::move(name));
    Place(object, anchor, position, size);
    return Label(object, std::move(text), fontSize, color, bold);
}

Button& MakeButton(GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                   glm::vec2 size, glm::vec4 color, std::string text, float fontSize,
                   glm::vec4 textColor) {
    GameObject& object = Child(parent, std::move(name));
    Place(object, anchor, position, size);
    Fill(object, color, std::min(size.x, size.y) * 0.5f, true);
    CoverLabel(object, std::move(text), fontSize, textColor, true);
    return object.AddComponent<Button>();
}

void Pose(GameObject& object, Animator& source, std::vector<AnimatorPoseKey> keys) {
    AnimatorPose& pose = object.AddComponent<AnimatorPose>();
    pose.SetSource(&source);
    pose.SetKeys(std::move(keys));
}

std::shared_ptr<const AnimatorController> Share(AnimatorController c) {
    return std::make_shared<const AnimatorController>(std::move(c));
}

std::shared_ptr<const AnimatorController> EntranceController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        AnimatorController c;
        c.name = "ScreenEntrance";
        AnimatorLayer layer;
        layer.states = {{.name = "Entrance", .duration = 0.3f}, {.name = "Shown"}};
        layer.transitions = {{.from = "Entrance", .to = "Shown", .exitTime = 1.0f}};
        c.layers = {std::move(layer)};
        return Share(std::move(c));
    }();
    return controller;
}

const std::vector<AnimatorPoseKey>& CardPop() {
    static const std::vector<AnimatorPoseKey> keys = {
        {.state = "Entrance", .fromScale = 0.85f, .fromOffset = {0.0f, 40.0f}},
        {.state = "Shown"},
    };
    return keys;
}

}  // namespace cf

#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "content/templates/Palette.h"
#include "screens/AnimatorPose.h"

namespace cf {

class Animator;
class Button;
class GameObject;
class Text;
struct AnimatorController;

/// A label over the whole parent that never catches the pointer.
Text& CoverLabel(GameObject& parent, std::string text, float size, glm::vec4 color, bool bold);
/// A free-standing label placed like `Place`.
Text& PlacedLabel(GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                  glm::vec2 size, std::string text, float fontSize, glm::vec4 color, bool bold);
/// A rounded button placed like `Place`, its caption over the whole of it.
Button& MakeButton(GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                   glm::vec2 size, glm::vec4 color, std::string text, float fontSize,
                   glm::vec4 textColor = kWhite);
/// Poses `object` from the states `source` plays.
void Pose(GameObject& object, Animator& source, std::vector<AnimatorPoseKey> keys);
std::shared_ptr<const AnimatorController> Share(AnimatorController c);
/// A pop-in played each time the screen's object turns active.
std::shared_ptr<const AnimatorController> EntranceController();
/// The card of a screen grows and rises into place as the screen enters.
const std::vector<AnimatorPoseKey>& CardPop();

}  // namespace cf

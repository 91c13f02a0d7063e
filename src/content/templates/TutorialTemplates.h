#pragma once

#include <memory>
#include <string>

#include "platform/scene/Template.h"

namespace cf {

struct AnimatorController;

/// The pointing hand: hidden while "Active" and "ActiveNoClick" are both false, gliding while
/// "ActiveNoClick" is true, pressing in a loop while "Active" is true; "Reset" starts the
/// hand's animation over.
std::shared_ptr<const AnimatorController> MakeTutorialHandController();

/// The tutorial overlay over the arena: the hand, which a `TutorialCanvas` places on arena
/// points, and the hint text near the top, hidden until a hint has text.
Template MakeTutorialCanvasTemplate();

/// A hint panel with `text` that hides for good once the first upgrade is reached.
Template MakeTutorialHintTemplate(std::string text);

}  // namespace cf

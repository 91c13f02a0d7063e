#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/ui/Button.h"

namespace cf {

class Animator;
struct AnimatorController;
struct AnimatorLayer;
class Canvas;
class GameObject;
class Image;
class Text;
class UiRect;

/// The box, in canvas units, that screens lay out in on a portrait screen and on a landscape one.
inline constexpr glm::vec2 kPortraitBox{540.0f, 960.0f};
inline constexpr glm::vec2 kLandscapeBox{960.0f, 540.0f};

/// A new object named `name` under `parent` in the current engine.
GameObject& Child(GameObject& parent, std::string name);
/// A rect of `size` whose `pivot` sits at `anchor` of the parent, moved by `position` (canvas
/// units, y down).
UiRect& Place(GameObject& object, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
              glm::vec2 pivot = glm::vec2(0.5f));
/// Where the rect of `object` (made by `Place` or `Stretch` first) sits instead in the landscape
/// box, in `Place`'s terms.
UiRect& PlaceWide(GameObject& object, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                  glm::vec2 pivot = glm::vec2(0.5f));
/// A rect over the whole parent, inset by `inset` on every side.
UiRect& Stretch(GameObject& object, float inset = 0.0f);
/// A plain coloured image with rounded corners.
Image& Fill(GameObject& object, glm::vec4 color, float cornerRadius, bool raycastTarget);
/// A child `name` over the whole screen, safe-area edges included, a plain square-cornered
/// `color`.
Image& Backdrop(GameObject& parent, std::string name, glm::vec4 color, bool raycastTarget);
/// A text on `object` itself that never catches the pointer.
Text& Label(GameObject& object, std::string text, float fontSize, glm::vec4 color, bool bold);
/// The canvas of a screen laid out in `kPortraitBox`, or `kLandscapeBox` on a screen wider than
/// tall, which stays whole at any aspect.
Canvas& ScreenCanvas(GameObject& root, int sortOrder);
/// An animator on unscaled time: screens play over a paused game.
Animator& ScreenAnimator(GameObject& object, std::shared_ptr<const AnimatorController> controller);
/// Adds the bool `parameter` to `controller` and to `layer` a state `loopState` that loops while
/// it is true, entered from `restState` and left back to it.
void AddBoolLoop(AnimatorController& controller, AnimatorLayer& layer, const std::string& parameter,
                 const std::string& restState, std::string loopState, float loopSeconds);
/// A controller named `name` that rests in "Idle" and loops `loopState` while the bool
/// `parameter` is true.
std::shared_ptr<const AnimatorController> MakeBoolLoopController(std::string name,
                                                                 std::string parameter,
                                                                 float idleSeconds,
                                                                 std::string loopState,
                                                                 float loopSeconds);
/// Calls `method` of `target` at each press of `button`, for as long as `target` lives.
template <typename T>
void CallOnClick(Button& button, T& target, void (std::type_identity_t<T>::*method)()) {
    target.Keep(button.onClick.Subscribe([&target, method] { (target.*method)(); }));
}

}  // namespace cf

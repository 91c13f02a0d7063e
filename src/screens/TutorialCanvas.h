#pragma once

#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/scene/Animator.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace cf {

/// Authored parts of the tutorial overlay.
struct TutorialCanvasParts {
    /// Bools "Active" (tapping) and "ActiveNoClick" (moving), trigger "Reset".
    Animator* handAnim = nullptr;
    /// Placed on the screen point of the arena point the hand shows.
    UiRect* hand = nullptr;
    Text* tutorialText = nullptr;
};

/// The tutorial overlay: a pointing hand that taps at an arena point, or slides from one
/// arena point to another and then taps, and a hint text. Arena points are projected through
/// the main camera at every step, so the hand follows the camera.
class TutorialCanvas : public Component {
public:
    /// How fast the sliding hand crosses the arena, in world units per second.
    static constexpr float kHandSpeed = 8.0f;
    /// Closer than this (squared distance) the sliding hand has arrived.
    static constexpr float kArrivedSquared = 9.9999994e-11f;

    explicit TutorialCanvas(TutorialCanvasParts parts = {});

    /// Hides hand and text, or taps at `worldSpacePosition` (where the hand is when none)
    /// with `displayText` shown when it is not empty.
    void SetTutorialStatus(bool status, std::optional<glm::vec3> worldSpacePosition = std::nullopt,
                           const std::string& displayText = {});
    /// Slides the hand from one arena point to the other, then taps there.
    void SetTutorialStatus(glm::vec3 worldSpacePositionFrom, glm::vec3 worldSpacePositionTo,
                           const std::string& displayText = {});

    /// The hand is sliding.
    bool IsHandMoving() const { return handMoving_; }

protected:
    void OnDisable() override;

private:
    void StopHandMove();
    void ShowText(const std::string& displayText);
    void PlaceHand(glm::vec3 worldPoint);
    Routine MoveHand(glm::vec3 from, glm::vec3 to);

    Ref<Animator> handAnim_;
    Ref<UiRect> hand_;
    Ref<Text> tutorialText_;
    RoutineHandle handMoveRoutine_;
    // Apart from the handle: a slide that arrives at once ends before its handle is known.
    bool handMoving_ = false;
    bool missingCameraLogged_ = false;
};

}  // namespace cf

#include "screens/TutorialCanvas.h"

#include <glm/geometric.hpp>
#include <utility>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"

namespace cf {

namespace {

// Steps at most maxDistance along the straight line to the target. From (0,0,0) towards (3,4,0)
// with a step of 1, the distance is 5 and the result (0.6,0.8,0).
glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistance) {
    const glm::vec3 delta = target - current;
    const float distance = glm::length(delta);
    // Returning the target itself prevents overshoot, and the zero test keeps the division below
    // from dividing by zero.
    if (distance <= maxDistance || distance == 0.0f) {
        return target;
    }
    return current + delta / distance * maxDistance;
}

}  // namespace

TutorialCanvas::TutorialCanvas(TutorialCanvasParts parts)
    : handAnim_(parts.handAnim), hand_(parts.hand), tutorialText_(parts.tutorialText) {}

void TutorialCanvas::SetTutorialStatus(bool status, std::optional<glm::vec3> worldSpacePosition,
                                       const std::string& displayText) {
    StopHandMove();
    Animator* anim = handAnim_.Get();
    if (!status) {
        if (anim != nullptr) {
            anim->SetBool("Active", false);
            anim->SetBool("ActiveNoClick", false);
        }
        if (Text* text = tutorialText_.Get()) {
            text->GetGameObject().SetActive(false);
        }
        return;
    }
    // Without a position the hand stays where it last was; only its animation and the text change.
    if (worldSpacePosition) {
        PlaceHand(*worldSpacePosition);
    }
    if (anim != nullptr) {
        anim->SetBool("Active", true);
        anim->SetBool("ActiveNoClick", false);
        anim->SetTrigger("Reset");
    }
    ShowText(displayText);
}

void TutorialCanvas::SetTutorialStatus(glm::vec3 worldSpacePositionFrom,
                                       glm::vec3 worldSpacePositionTo,
                                       const std::string& displayText) {
    StopHandMove();
    // Set before the routine starts, because MoveHand clears it on arrival and a later assignment
    // could undo that.
    handMoving_ = true;
    handMoveRoutine_ = StartRoutine(MoveHand(worldSpacePositionFrom, worldSpacePositionTo));
    ShowText(displayText);
}

void TutorialCanvas::OnDisable() {
    // Deactivation stops the slide.
    handMoving_ = false;
    // The handle is dropped so that a later StopHandMove does not try to stop a routine that has
    // already ended.
    handMoveRoutine_ = {};
}

void TutorialCanvas::StopHandMove() {
    if (handMoveRoutine_) {
        StopRoutine(handMoveRoutine_);
        handMoveRoutine_ = {};
    }
    handMoving_ = false;
}

void TutorialCanvas::ShowText(const std::string& displayText) {
    if (Text* text = tutorialText_.Get()) {
        // An empty text hides the label's object instead of showing a blank label.
        text->GetGameObject().SetActive(!displayText.empty());
        text->text = displayText;
    }
}

void TutorialCanvas::PlaceHand(glm::vec3 worldPoint) {
    UiRect* hand = hand_.Get();
    const Camera* camera = Camera::Main();
    if (hand == nullptr || camera == nullptr) {
        // Logged once per overlay, since a slide calls this each frame and would otherwise repeat
        // the error.
        if (!missingCameraLogged_) {
            missingCameraLogged_ = true;
            LogError("Tutorial overlay '" + GetGameObject().Name() +
                     "': " + (hand == nullptr ? "no hand" : "no main camera") +
                     " to show arena points with; the hand stays where it is");
        }
        return;
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(worldPoint);
    hand->SetScreenPosition({screen.x, screen.y});
}

Routine TutorialCanvas::MoveHand(glm::vec3 from, glm::vec3 to) {
    glm::vec3 current = from;
    if (Animator* anim = handAnim_.Get()) {
        anim->SetBool("ActiveNoClick", true);
        anim->SetTrigger("Reset");
    }
    PlaceHand(current);
    while (true) {
        const glm::vec3 left = to - current;
        // Compares squared lengths, which needs no square root. Tested before the first step, so a
        // slide whose ends coincide finishes without waiting a frame.
        if (glm::dot(left, left) < kArrivedSquared) {
            if (Animator* anim = handAnim_.Get()) {
                anim->SetBool("ActiveNoClick", false);
                anim->SetBool("Active", true);
            }
            handMoving_ = false;
            co_return;
        }
        // The world position is stepped and then projected again, so the hand keeps to the world
        // path even if the camera moves. Scaling by the frame time keeps the speed independent of
        // the frame rate.
        current = MoveTowards(current, to, kHandSpeed * Engine::Current().GetTime().DeltaTime());
        PlaceHand(current);
        co_await WaitEndOfFrame{};
    }
}

}  // namespace cf

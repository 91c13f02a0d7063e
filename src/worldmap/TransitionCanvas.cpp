/*
 * Turns an animation into something code can await. Both directions go through Transition, which
 * fires the animator trigger and waits until the animation's event arrives through
 * OnAnimationEvent and completes the wait.
 */
#include "worldmap/TransitionCanvas.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace cf {

bool TransitionCanvas::OnAnimationEvent(std::string_view name) {
    if (name == "OnTransitionCompleted") {
        OnTransitionCompleted();
        return true;
    }
    return false;
}

bool TransitionCanvas::IsPending() const {
    // A finished wipe leaves its source in place, so its completion has to be checked as well as
    // its presence.
    return transitionCompleted_ && !transitionCompleted_->IsCompleted();
}

Task<> TransitionCanvas::TransitionIn() {
    return Transition("TransitionIn");
}

Task<> TransitionCanvas::TransitionOut() {
    return Transition("TransitionOut");
}

Task<> TransitionCanvas::Transition(std::string_view trigger) {
    if (!IsPending()) {
        transitionCompleted_.emplace();
        if (Animator* anim = anim_.Get()) {
            anim->SetTrigger(trigger);
        } else {
            LogError("Transition '" + GetGameObject().Name() + "' has no animator to play " +
                     std::string(trigger) + ": it waits for OnTransitionCompleted");
        }
    }
    // Awaits a copy, because the next wipe replaces the member.
    const CompletionSource<bool> pending = *transitionCompleted_;
    co_await pending;
}

void TransitionCanvas::OnTransitionCompleted() {
    if (transitionCompleted_) {
        transitionCompleted_->TrySetResult(true);
    }
}

}  // namespace cf

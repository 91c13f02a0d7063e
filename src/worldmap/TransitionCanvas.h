#pragma once

#include <optional>
#include <string_view>

#include "platform/core/CompletionSource.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"
#include "platform/scene/Animator.h"
#include "platform/scene/Component.h"

namespace cf {

/// A full-screen wipe that code can wait for. One wipe plays at a time: a request made while
/// one is pending fires nothing and completes together with it, whatever its direction.
class TransitionCanvas : public Component {
public:
    explicit TransitionCanvas(Animator* anim = nullptr) : anim_(anim) {}

    bool OnAnimationEvent(std::string_view name) override;

    /// Plays "TransitionIn" unless a wipe is pending; completes when the pending wipe ends.
    Task<> TransitionIn();
    /// Plays "TransitionOut" unless a wipe is pending; completes when the pending wipe ends.
    Task<> TransitionOut();
    /// The wipe's end; without a pending wipe nothing happens.
    void OnTransitionCompleted();

    /// A wipe has fired and not yet ended.
    bool IsPending() const;

private:
    Task<> Transition(std::string_view trigger);

    Ref<Animator> anim_;
    std::optional<CompletionSource<bool>> transitionCompleted_;
};

}  // namespace cf

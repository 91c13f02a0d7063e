#pragma once

#include <string_view>

#include "platform/core/Ref.h"
#include "platform/scene/Animator.h"
#include "platform/scene/Component.h"

namespace cf {

/// The reward-multiplier sweep of the success screen. Its animation reports each zone it
/// passes with the event "SetMultiplier:<n>"; a button freezes it with `StopThis`.
class SuccessGameMultiplierController : public Component {
public:
    /// Prefix of the sweep's zone events; the multiplier follows it.
    static constexpr std::string_view kSetMultiplierEvent = "SetMultiplier:";

    int CurrentMultiplier() const { return currentMultiplier_; }
    void SetMultiplier(int multiplier) { currentMultiplier_ = multiplier; }
    /// Freezes the sweep where it is (its float "Speed" to 0).
    void StopThis();

    Animator* Anim() const { return anim_.Get(); }
    void SetAnim(Animator* anim) { anim_ = anim; }

    bool OnAnimationEvent(std::string_view name) override;

private:
    int currentMultiplier_ = 0;
    Ref<Animator> anim_;
};

}  // namespace cf

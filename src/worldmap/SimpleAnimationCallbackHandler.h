#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace cf {

class GameObject;
class Animator;

/// Lets an animation drive scene objects and its own controller. Animation events carry a
/// name only, so an operation with an argument is named with it after a colon:
/// "Destroy", "Deactivate", "SetTrigger:Name", "SetBoolTrue:Name", "SetBoolFalse:Name".
class SimpleAnimationCallbackHandler : public Component {
public:
    explicit SimpleAnimationCallbackHandler(
        std::vector<Ref<GameObject>> additionalCallbackObjects = {})
        : additionalCallbackObjects_(std::move(additionalCallbackObjects)) {}

    bool OnAnimationEvent(std::string_view name) override;

    /// Destroys every additional object in order, then its own object.
    void Destroy();
    /// Deactivates every additional object in order, then its own object.
    void Deactivate();
    /// Fires the trigger on the animator of its own object.
    void SetTrigger(const std::string& trigger);
    void SetBoolTrue(const std::string& boolString);
    void SetBoolFalse(const std::string& boolString);

private:
    Animator* OwnAnimator(std::string_view operation, std::string_view parameter) const;

    std::vector<Ref<GameObject>> additionalCallbackObjects_;
};

}  // namespace cf

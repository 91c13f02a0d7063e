#pragma once

#include <string>
#include <string_view>

#include "core/IPooledObject.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace cf {

class Animator;

/// A pooled object that plays one animation each time it is handed out and returns to its
/// pool when the animation's last frame calls `OnAnimationCompleted`.
class ResourceManagedAnimatedObject : public Component, public IPooledObject {
public:
    Ref<Animator> anim;
    std::string BaseAnimationStateName;

    void OnObjectSpawn() override;
    void OnAnimationCompleted();
    bool OnAnimationEvent(std::string_view name) override;
};

}  // namespace cf

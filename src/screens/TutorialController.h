#pragma once

#include "arena/CubeGameplayManager.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace cf {

/// On a tutorial hint object: hides it for good once the arena's upgrade level rises above
/// 0, that is once the player has reached the first upgrade.
class TutorialController : public Component {
public:
    /// Above 0: stops listening and hides the hint.
    void UpgradeChanged(int level);

protected:
    void OnStart() override;

private:
    Subscription subscription_;
};

}  // namespace cf

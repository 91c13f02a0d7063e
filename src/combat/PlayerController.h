#pragma once

#include <glm/vec2.hpp>
#include <memory>

#include "economy/ScriptableTurretUpgrade.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace cf {

class Camera;

/// Authored values of touch painting.
struct PlayerControllerSettings {
    /// The level upgrade that widens the painted disc.
    std::shared_ptr<ScriptableTurretUpgrade> clickSizeUpgrade;
    /// Off phones: keep painting while the mouse button is held, from a small budget.
    bool doMouseHold = false;
};

/// Paints the arena where the human touches it: a ray from the main camera finds the arena
/// surface, and the arena captures a disc of cubes around that point.
class PlayerController : public Component {
public:
    /// Layer of the arena surface that touches are cast against.
    static constexpr int kGroundLayer = 3;
    /// Budget regained per second, and spent by each held-button paint.
    static constexpr float kClickPowerRegen = 0.2f;
    static constexpr float kClickPowerCost = 0.1f;

    explicit PlayerController(PlayerControllerSettings settings = {});

    /// The disc radius for a touch-size level: 0.75 at level 0, 0.4 more per level.
    static float ClickSizeForLevel(int level);

    /// Handler of the touch-size upgrade's level notification.
    void OnClickSizeChanged(int level);

    float ClickSize() const { return clickSize_; }
    float ClickPower() const { return clickPower_; }
    bool DidActivate() const { return didActivate_; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    /// Paints at a screen pixel unless the game is paused or the pointer is over the UI.
    void Press(glm::vec2 screenPosition);

    PlayerControllerSettings settings_;
    Ref<Camera> mainCamera_;
    bool didActivate_ = false;
    float clickSize_ = 0.0f;
    float clickPower_ = 1.0f;
};

}  // namespace cf

#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/Slider.h"

namespace cf {

/// The boot scene's loading bar: follows the loader's progress smoothly until the level
/// scene of this boot has loaded, then stops where it is.
class LoadScreenControl : public Component {
public:
    /// Fastest the bar moves, in bar lengths per second.
    static constexpr float kMaxSpeed = 2.0f;

    explicit LoadScreenControl(Slider* fillBarImage = nullptr) : fillBarImage_(fillBarImage) {}

    /// Whether the level scene of the current boot has loaded; process-wide.
    static bool GameLoaded();
    static void SetGameLoaded(bool loaded);

    void SetFillBarImage(Slider* fillBarImage) { fillBarImage_ = fillBarImage; }
    /// Shows `progress` on the bar at once.
    void SetBarPosition(float progress);
    float CurrentDisplayProgress() const { return currentDisplayProgress_; }
    float TargetDisplayProgress() const { return targetDisplayProgress_; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    Ref<Slider> fillBarImage_;
    float currentDisplayProgress_ = 0.0f;
    float targetDisplayProgress_ = 0.0f;
    bool reportedMissingLoader_ = false;
};

}  // namespace cf

#pragma once

#include "combat/MultiplyPowerup.h"

namespace cf {

class Image;

/// Authored values of a timed multiplier.
struct TimedMultiplierSettings {
    MultiplySettings multiply;
    /// Seconds of each active window.
    float activeTime = 4.0f;
    /// Seconds of play before each window opens.
    float delayToActivate = 8.0f;
};

/// Parts of a timed multiplier's tree.
struct TimedMultiplierParts {
    MultiplyParts multiply;
    /// Shows the active time left.
    Ref<Image> fillImage;
};

/// A multiplier that only works in recurring windows; its clock runs on scaled time and only
/// while the level is being played.
class TimedMultiplierPowerup : public MultiplyPowerup {
public:
    explicit TimedMultiplierPowerup(TimedMultiplierSettings settings = {},
                                    TimedMultiplierParts parts = {});

    /// Opens (true) or closes an active window; either way both clocks start again.
    void SetActive(bool status);

    float ActiveTime() const { return activeTime_; }
    float DelayToActivate() const { return delayToActivate_; }
    float CurrentActiveTime() const { return currentActiveTime_; }
    float CurrentTimer() const { return currentTimer_; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    float activeTime_;
    float delayToActivate_;
    Ref<Image> fillImage_;
    float currentActiveTime_ = 0.0f;
    float currentTimer_ = 0.0f;
};

}  // namespace cf

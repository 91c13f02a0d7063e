#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "screens/SuccessGameMultiplierController.h"
#include "screens/UICanvasElement.h"

namespace cf {

class GameObject;

/// One zone of the multiplier bar, lit when the sweep is stopped over it.
struct MultiplierZone {
    int multiplier = 1;
    Ref<UiRect> rect;
    Ref<Image> highlight;
};

/// The level-won screen. It pays the level's reward: the win saves it once (× 1), STOP!
/// freezes the sweep and pays the reward times the zone under the needle (the difference on
/// top of what the win saved), a new tap anywhere outside the UI after the entrance (not one of
/// a run carried over from play) pays it once. The
/// payment flies as coins into the counters; when they have landed every tween stops and the screen
/// moves on (by default to the boot scene, which loads the next level).
class SuccessGameCanvas : public UICanvasElement {
public:
    /// Longest wait for the coins, in unscaled seconds, before the screen moves on anyway.
    static constexpr float kMaxCoinWait = 3.0f;
    /// Unscaled seconds the full counter stays in view after the last coin.
    static constexpr float kHoldAfterCoins = 0.6f;
    /// The item identifier the reward's coins carry.
    static constexpr std::string_view kRewardItem = "LevelReward";
    /// A tap that follows the pointer's last touch this soon is part of the same run of taps:
    /// one carried over from play does not skip the screen.
    static constexpr float kTapRunGap = 0.2f;

    /// Makes the screen's object active; its entrance animation starts. It opens under
    /// whatever finger won the level.
    void Activate() override;
    /// Plays the exit animation (bool "Active" false), which hides the screen at its end.
    void Deactivate() override;
    CanvasType Type() const override { return CanvasType::SuccessGameCanvas; }

    /// Last frame of the entrance animation: taps may leave the screen from now on.
    void OnEntranceAnimationCompleted() { canContinue_ = true; }

    bool ADWaiting() const { return adWaiting_; }
    void SetADWaiting(bool waiting) { adWaiting_ = waiting; }
    bool CanContinue() const { return canContinue_; }

    Animator* Anim() const { return anim_.Get(); }
    void SetAnim(Animator* anim) { anim_ = anim; }
    SuccessGameMultiplierController* MultiplierController() const {
        return successGameMultiplierController_.Get();
    }
    void SetMultiplierController(SuccessGameMultiplierController* controller) {
        successGameMultiplierController_ = controller;
    }

    bool OnAnimationEvent(std::string_view name) override;

    /// The level's reward (a win at par pays it whole) and the gems the win pays.
    void SetReward(int cash, int gems);
    /// Cash the win pays before the multiplier: the level's reward, times the share its stars
    /// pay once the win has counted them.
    int RewardBase() const;
    int GemReward() const { return gemReward_; }
    /// The multiplier paid, or the one the needle points at while nothing is paid yet.
    int Multiplier() const;
    /// Cash paid, 0 until the reward is paid.
    float Paid() const { return paid_; }
    bool IsPaid() const { return paidMultiplier_ > 0; }
    /// The STOP! button: freezes the sweep and pays the reward times its multiplier.
    void OnStopPressed();
    /// The win's part, run inside its transaction: the store holds the reward × 1 and the
    /// gems from now on, so quitting before STOP! or a tap loses none of it.
    void SaveBaseReward();
    /// Pays the reward times `multiplier` (at least 1), once; STOP! goes with the payment.
    void PayReward(int multiplier);
    void SetStopButton(Button* button) { stopButton_ = button; }
    /// What happens once the reward has landed; empty reopens the boot scene.
    void SetLeaveAction(std::function<void()> leave) { leave_ = std::move(leave); }

    void SetRewardText(Text* text) { rewardText_ = text; }
    /// The lit mark of each star, in order, and the line that sets the win's time against par.
    void SetStarMarks(std::vector<Ref<GameObject>> litStars, Text* parText);
    void SetZones(std::vector<MultiplierZone> zones, UiRect* needle);

protected:
    void OnUpdate() override;

private:
    void Leave();
    void HighlightZoneUnderNeedle(int multiplier);
    void ShowStars();

    bool adWaiting_ = false;
    Ref<Animator> anim_;
    Ref<SuccessGameMultiplierController> successGameMultiplierController_;
    bool canContinue_ = false;
    // The next scene is requested once; its load replaces this screen's scene.
    bool leaving_ = false;
    int fullReward_ = 0;
    int gemReward_ = 0;
    int paidMultiplier_ = 0;
    float paid_ = 0.0f;
    bool baseSaved_ = false;
    // What the win saved, which the payment tops up.
    float savedCash_ = 0.0f;
    Ref<Button> stopButton_;
    float coinWait_ = 0.0f;
    float lastTouchAt_ = 0.0f;
    float heldAfterCoins_ = 0.0f;
    Ref<Text> rewardText_;
    std::vector<Ref<GameObject>> litStars_;
    Ref<Text> parText_;
    std::vector<MultiplierZone> zones_;
    Ref<UiRect> needle_;
    std::function<void()> leave_;
};

}  // namespace cf

#pragma once

#include <memory>

#include "platform/scene/Template.h"

namespace cf {

struct AnimatorController;
class PlayerReferenceRegistry;

/// Seconds of the success screen's entrance; taps leave the screen only after it.
inline constexpr float kSuccessEntranceSeconds = 0.8f;

/// The success screen's controller: "Entrance" (ends in "OnEntranceAnimationCompleted"), a
/// looping "Shown", and "Exit" once the bool "Active" turns false (ends in
/// "OnExitAnimationCompleted").
std::shared_ptr<const AnimatorController> MakeSuccessScreenController();
/// The multiplier sweep: one looping back-and-forth pass over the zones x2 x3 x5 x3 x2, its
/// speed the float "Speed"; each zone it enters calls "SetMultiplier:<n>".
std::shared_ptr<const AnimatorController> MakeMultiplierSweepController();

/// The colour selection: one slice per colour of `colors`, named "ColorSlice0" and on in
/// colour-number order (the registry's keys 0, 1, 2 ...), mutually exclusive, and the
/// "ConfirmColor" button. Starts inactive.
Template MakeSelectColorCanvasTemplate(const PlayerReferenceRegistry& colors);
/// The success screen: banner, multiplier sweep with its "MultiplierStopButton", and a hint
/// to tap anywhere. Only the button catches the pointer. Starts inactive.
Template MakeSuccessGameCanvasTemplate();
/// The failure screen: revive countdown bar, "ReviveButton" and "NoThanksButton". Starts
/// inactive.
Template MakeFailGameCanvasTemplate();
/// Boost buttons on the pre-game screen; offers beyond them are not shown.
inline constexpr int kPreGameBoostSlots = 3;

/// The pre-game screen: a title, the cash, one "BoostButton0", "BoostButton1", ... per offer,
/// a message line and the "PlayButton". Starts inactive.
Template MakePreGameCanvasTemplate();
/// The settings overlay: "SettingsButton" opening a panel with "HapticToggle",
/// "VolumeToggle", "MusicToggle", "ChangeColorButton", "WorldMapButton" (shown only when
/// the level allows it), "NoAdsButton", "TermsButton" and
/// "PrivacyButton", and the no-advertisement badge. Drawn above every screen.
Template MakeSettingsOverlayTemplate();

}  // namespace cf

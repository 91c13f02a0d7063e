#pragma once

#include <memory>

#include "platform/scene/Template.h"

namespace cf {

struct AnimatorController;

/// The currency display's controller: hidden until the bool "Active" turns true, then in at
/// the low place below the HUD's meter; with "CashHigh" the cash counter rises to the top edge
/// and the gem counter takes its place. Out again when "Active" turns false. Unscaled, so it
/// plays over a paused game.
std::shared_ptr<const AnimatorController> MakeCurrencyDisplayController();
/// The currency display: a cash and a gem counter stacked at the top right, clear of the
/// HUD's territory bar and meter and of the settings button. Drawn above the screens and
/// below the settings overlay; coins fly over the screens.
Template MakeCurrencyCanvasTemplate();
/// The pooled coin of the "CashObject" pool: a round gold piece, violet for gems.
Template MakeCoinTemplate();

}  // namespace cf

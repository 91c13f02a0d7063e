#pragma once

#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "platform/scene/Template.h"

namespace cf {

struct AnimatorController;

/// The look of one upgrade's button on the unlock screen.
struct UpgradeButtonLook {
    /// The upgrade the button takes, found among the game's upgrade assets at build time.
    std::string upgradeString{};
    std::string title{};
    /// Sprite name of the icon; none when empty.
    std::string icon{};
    /// Caption under the title; a level upgrade replaces it with its level.
    std::string caption{};
    glm::vec4 topColor{0.20f, 0.62f, 0.98f, 1.0f};
    glm::vec4 bottomColor{0.11f, 0.38f, 0.72f, 1.0f};
};

/// Screens fade in on "Active" true and out on false, on unscaled time so they play over a
/// paused game; the end of the exit calls "OnExitAnimationCompleted". "Active" starts true,
/// so a screen that is only made active plays its entrance.
std::shared_ptr<const AnimatorController> MakeScreenAnimatorController();

/// A coloured segment of the HUD's territory bar.
Template MakeFillBarTemplate();
/// The segment of the unowned cubes, behind every colour.
Template MakeUnownedFillBarTemplate();
/// The in-level HUD: territory bar at the top, "LEVEL n" caption and the upgrade meter below.
Template MakeInGameCanvasTemplate();
/// The banner that tells the player when progress can't be saved (`SaveNotice`); it never
/// catches the pointer.
Template MakeSaveNoticeTemplate();
/// The button of one upgrade, made into a slot of the unlock screen.
Template MakeUpgradeButtonTemplate(UpgradeButtonLook look);
/// The unlock screen: a dimmed backdrop, a title and three slot frames in a centred row.
Template MakeUnlockCanvasTemplate();
/// The special turret screen: one button per special shot, named "SpecialTurret0" and on.
Template MakeSpecialItemCanvasTemplate();

}  // namespace cf

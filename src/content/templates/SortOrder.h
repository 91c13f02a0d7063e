#pragma once

namespace cf {

/// Draw order of the screen canvases, lowest first; a higher one is drawn over and takes the
/// pointer before a lower one.
namespace sort_order {
inline constexpr int kHud = 0;
/// The special shot's line under the HUD.
inline constexpr int kHudBadge = 2;
/// Over the HUD, under every screen that opens over play.
inline constexpr int kTapFeedback = 5;
inline constexpr int kFlowScreen = 10;
inline constexpr int kTutorial = 15;
inline constexpr int kChoiceScreen = 20;
inline constexpr int kVersus = 25;
inline constexpr int kCurrency = 30;
/// Above every stacked screen, so the settings stay reachable in every state.
inline constexpr int kSettingsOverlay = 40;
/// Word that progress is not being saved reads over everything play shows.
inline constexpr int kSaveNotice = 45;
/// The wipe between levels covers everything else the level shows.
inline constexpr int kTransition = 50;
inline constexpr int kLoading = 100;
}  // namespace sort_order

}  // namespace cf

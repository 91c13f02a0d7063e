#pragma once

#include <string>
#include <vector>

namespace cf {

/// A button or toggle a player cannot fully reach.
struct UiLayoutFault {
    /// The widget's object name.
    std::string widget;
    /// What is wrong, e.g. "reaches 12 px past the bottom of the safe area".
    std::string problem;
};

/// Checks every active, shown button and toggle of the current engine against the screen's
/// safe area and the UI above it: one fault for each widget that lies partly off the safe
/// area, overlaps another widget, or lies partly under another graphic. Widgets shrunk to
/// nothing (hidden by their animation) and widgets wholly behind something that catches the
/// pointer (an open panel's backdrop) are out of play and skipped.
std::vector<UiLayoutFault> FindLayoutFaults();

/// One fault for each shown text of the current engine that draws smaller than `minPixels`
/// (its line height in screen pixels) or whose rect lies partly off the safe area. Texts with
/// nothing to show (empty, clear, shrunk to nothing, or wholly off screen) are not read and are
/// skipped.
std::vector<UiLayoutFault> FindTextFaults(float minPixels);

}  // namespace cf

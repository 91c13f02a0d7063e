#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/Text.h"
#include "screens/ColorSlice.h"
#include "screens/UICanvasElement.h"

namespace cf {

/// The colour (team) choice. While shown the game is paused; confirming stores the colour of
/// the first switched-on slice and starts play. A slice's colour number is its position.
class SelectColorCanvas : public UICanvasElement {
public:
    /// Shows the screen, pauses the game and switches on the slice of the stored colour only.
    void Activate() override;
    /// Hides the screen and lifts its pause.
    void Deactivate() override;
    CanvasType Type() const override { return CanvasType::SelectColorCanvas; }

    /// Stores the first switched-on slice's colour (none on: the colour stays), then starts
    /// play in every case.
    void OnConfirmPressed();
    /// Tints the title with the first switched-on slice's colour; nothing when none is on.
    void Refresh();

    /// Authored: the slices in colour-number order.
    void SetSlices(const std::vector<ColorSlice*>& slices);
    std::vector<ColorSlice*> AllSlices() const;
    Text* Title() const { return title_.Get(); }
    void SetTitle(Text* title) { title_ = title; }

private:
    /// Position of the first slice whose toggle is on, or -1.
    int FirstSelected() const;

    std::vector<Ref<ColorSlice>> allSlices_;
    Ref<Text> title_;
};

}  // namespace cf

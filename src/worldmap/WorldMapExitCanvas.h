#pragma once

#include "screens/UICanvasElement.h"

namespace cf {

/// The screen shown on leaving the world map, with a restart button.
class WorldMapExitCanvas : public UICanvasElement {
public:
    void Activate() override;
    void Deactivate() override;
    CanvasType Type() const override { return CanvasType::WorldMapExitCanvas; }

    /// The restart button's handler. Restarting from the world map is not part of the game
    /// yet, so a press does nothing.
    void OnRestartButtonPressed() {}
};

}  // namespace cf

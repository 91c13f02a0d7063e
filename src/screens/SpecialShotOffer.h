#pragma once

#include <functional>

#include "combat/SpecialShotType.h"

namespace cf {

class GameManager;
class SpecialShotLoadout;
class UICanvasManager;

/// Offers a special-shot level's shot on its choice screen: a choice arms `loadout` and then
/// tells `onChosen` (the HUD's line naming it). Play never runs without a shot: when play
/// starts with none chosen (a colour change started it, or the level has no pre-game screen),
/// the choice comes up over the HUD. Nothing happens when `screens` has no choice screen.
void OfferSpecialShot(GameManager& game, UICanvasManager& screens, SpecialShotLoadout& loadout,
                      std::function<void(SpecialShotType)> onChosen);

/// "Play" pressed on the pre-game screen: on a special-shot level the choice opens and holds
/// the pause until a shot starts play; otherwise play starts at once.
void StartPlayAfterPreGame(GameManager& game, UICanvasManager& screens, bool specialShot);

}  // namespace cf

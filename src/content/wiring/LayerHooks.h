#pragma once

namespace cf {

/// Connects the lower folders' hooks to the managers above them: the game flow to the screens,
/// the pegs and the arena; the haptics to the screens; taken turret upgrades to the pegs; the
/// arena's counts to the HUD; coins to the currency display. Each hook looks its manager up when
/// called, so wiring once serves every level; wiring again changes nothing.
void WireLayerHooks();

}  // namespace cf

#pragma once

#include "app/Options.h"

namespace cf {

class GameSession;

/// Plays the session in a window until the player closes it; returns the exit code. It lives
/// in the window module, which the game loads only to open a window, and is found by this
/// name.
extern "C" int ChromafieldRunWindow(GameSession& session, const Options& options);
inline constexpr const char* kRunWindowSymbol = "ChromafieldRunWindow";

}  // namespace cf

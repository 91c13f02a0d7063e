#pragma once

#include "app/Options.h"

namespace cf {

class GameSession;

/// Plays the session in a window until the player closes it; returns the exit code.
int RunWindow(GameSession& session, const Options& options);

}  // namespace cf

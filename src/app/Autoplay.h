#pragma once

#include <iosfwd>

namespace cf {

class GameSession;

/// A bot that plays the booted game to its first win: it takes the first offered upgrade and
/// otherwise taps where unowned cubes are densest. Returns 0 on a win, 1 when the time limit
/// runs out first.
int RunAutoplay(GameSession& session, std::ostream& out, float maxSeconds = 900.0f);

}  // namespace cf

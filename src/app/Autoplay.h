#pragma once

#include <iosfwd>

namespace cf {

class GameSession;

/// A bot that plays like a patient player: it keeps the colour offered first, takes the first
/// offered upgrade, places queued turrets on free pegs and otherwise taps where unowned cubes
/// are densest.
class AutoplayBot {
public:
    /// Looks at the game after a frame and queues the next touch, if one is due.
    void Tick(GameSession& session);

private:
    int wait_ = 0;
};

/// Plays the booted game headless to its first win and prints the final dump. Returns 0 on a
/// win, 1 when the time limit runs out first.
int RunAutoplay(GameSession& session, std::ostream& out, float maxSeconds = 900.0f);

}  // namespace cf

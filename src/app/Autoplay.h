#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/TapSpotSearch.h"
#include "arena/CaptureSource.h"
#include "platform/core/Ref.h"

namespace cf {

class CubeGameplayManager;
class PlayerController;
class GameSession;

/// What the bot saw of one level it played.
struct AutoplayLevel {
    std::string name;
    bool won = false;
    /// Game time (scaled, in play) at the win, or when the bot gave up.
    float seconds = 0.0f;
    /// Game time when the first upgrade offer opened; negative when none did.
    float firstOffer = -1.0f;
    int taps = 0;
    int offers = 0;
    int turrets = 0;
    /// Stars the win earned, 0 until it is won.
    int stars = 0;
    /// Cash and gems held when the level opened, spent on its boosts, and paid by its win (as
    /// the bot takes it, times 1).
    float cashAtStart = 0.0f;
    float spent = 0.0f;
    float earned = 0.0f;
    float gemsAtStart = 0.0f;
    float gemsSpent = 0.0f;
    float gemsEarned = 0.0f;
    /// Cubes taken from the unowned colour, by what painted them.
    std::array<int, kCaptureSourceCount> captures{};
    /// The human's share of the cubes once a second of game time: (seconds, share).
    std::vector<glm::vec2> shares;
    /// FNV-1a of the cube owners at the moment of the win.
    std::uint64_t ownersHash = 0;

    /// The share of what turrets, touches and pieces painted that `source` painted.
    float ShareBy(CaptureSource source) const;
};

/// A bot that plays like a patient player, at most four actions a second: it keeps the colour
/// offered first, takes an offered turret (else the first offer), places queued turrets on the
/// free peg with the most unowned cubes around it, otherwise taps where a touch reaches the most
/// unowned cubes, and taps through the screens between levels. It keeps a record of each level.
class AutoplayBot {
public:
    /// Looks at the game after a frame, updates the records and acts if an action is due.
    void Tick(GameSession& session);

    const std::vector<AutoplayLevel>& Levels() const { return levels_; }
    /// Before each level, buy every boost that applies and can be paid for, in the screen's
    /// order (off by default: a player who buys nothing).
    void SetBuysBoosts(bool buys) { buysBoosts_ = buys; }
    /// Levels won so far.
    int Won() const;
    /// Drops the share samples of level `index` once they are written: a long run then holds
    /// no more than its current level's.
    void ReleaseSamples(std::size_t index) { std::vector<glm::vec2>().swap(levels_[index].shares); }

private:
    void Observe(GameSession& session);
    void Act(GameSession& session);
    AutoplayLevel* Current();

    std::vector<AutoplayLevel> levels_;
    Ref<CubeGameplayManager> arena_;
    /// The level's touch painter, looked up once: the search walks every cube before it.
    Ref<PlayerController> touch_;
    TapSpotSearch tapSpots_;
    bool buysBoosts_ = false;
    bool levelOpen_ = false;
    bool offerWasOpen_ = false;
    float nextActionAt_ = 0.0f;
    float nextSampleAt_ = 0.0f;
};

/// Headless: plays `levels` levels in a row from the boot, printing one line per level and a
/// final `hash <hex>` of the owners at every win; with `trace`, writes the share samples as
/// CSV there too; with `buyBoosts` the bot buys the boosts it can afford. Returns 0 when every
/// level was won, 1 when one ran out of time.
int RunAutoplay(GameSession& session, std::ostream& out, int levels, std::ostream* trace = nullptr,
                float maxSecondsPerLevel = 900.0f, bool buyBoosts = false);

/// The line `RunAutoplay` prints for a level (without the line break).
std::string AutoplayLevelLine(int index, const AutoplayLevel& level);

}  // namespace cf

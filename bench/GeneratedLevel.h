#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace cf {

class GameplayCube;

namespace bench {

/// A folder of game data whose only level is an arena laid out in code, read through the
/// game's own content loader. Removed with the object.
class GeneratedContent {
public:
    /// A square arena of about `cubes` cubes: the start area (already the player's) covers all
    /// but the bottom fifth of the rows, and `turrets` authored turrets stand evenly in it.
    GeneratedContent(int cubes, int turrets);
    ~GeneratedContent();
    GeneratedContent(const GeneratedContent&) = delete;
    GeneratedContent& operator=(const GeneratedContent&) = delete;

    const std::string& Directory() const { return dir_; }

private:
    std::string dir_;
};

/// The generated level played from boot with the flow of a returning player, so every
/// component of a real level runs.
class GeneratedLevel {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    /// Frames between hand-backs of the captured band: rare enough to stay out of the figures.
    static constexpr int kReleaseEvery = 10;

    GeneratedLevel(int cubes, int turrets);

    /// Frees the engine and level of the last boot, if any, then boots and steps until the
    /// level's first frame in play.
    void Boot();
    /// Frees the engine and its level.
    void Teardown();
    /// Frames until `seconds` of play have passed, handing the band back as they go.
    void Play(float seconds);
    /// Hands the unowned band's captured cubes back to nobody, so captures keep coming and
    /// the level is never won.
    void ReleaseBand();
    int LiveShots() const;

    Engine& GetEngine() { return *engine_; }

private:
    GeneratedContent content_;
    std::unique_ptr<Engine> engine_;
    std::vector<GameplayCube*> band_;
};

/// Live shots wanted → authored turrets that keep about that many in flight.
int TurretsForShots(int shots);

}  // namespace bench
}  // namespace cf

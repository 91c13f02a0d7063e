#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace cf {

class GameplayCube;

namespace bench {

/// The authored turrets of a generated level.
struct TurretLoad {
    int count = 0;
    /// Triple-barrelled turrets at the highest speed level, for more shots than the level's
    /// turret limit of single barrels at the base rate keeps in flight.
    bool rapid = false;
};

/// A folder of game data whose only level is an arena laid out in code, read through the
/// game's own content loader. Removed with the object.
class GeneratedContent {
public:
    /// A square arena of about `cubes` cubes: the start area (already the player's) covers all
    /// but the bottom fifth of the rows, and the authored turrets stand evenly in it.
    GeneratedContent(int cubes, const TurretLoad& turrets);
    /// The shipped level `levelFile` (a path under the content folder's `levels/`) as the only
    /// level, with its own turrets.
    explicit GeneratedContent(const std::string& levelFile);
    ~GeneratedContent();
    GeneratedContent(const GeneratedContent&) = delete;
    GeneratedContent& operator=(const GeneratedContent&) = delete;

    const std::string& Directory() const { return dir_; }
    bool Rapid() const { return rapid_; }

private:
    void CopyShared();
    void WriteGame(const std::string& level);

    std::string dir_;
    bool rapid_ = false;
};

/// The generated level played from boot with the flow of a returning player, so every
/// component of a real level runs.
class GeneratedLevel {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    /// Frames between hand-backs of the captured band: rare enough to stay out of the figures.
    static constexpr int kReleaseEvery = 10;

    GeneratedLevel(int cubes, const TurretLoad& turrets);
    /// A shipped level played the same way.
    explicit GeneratedLevel(const std::string& levelFile);

    /// Frees the engine and level of the last boot, if any, then boots and steps until the
    /// level's first frame in play.
    void Boot();
    /// Frees the engine and its level.
    void Teardown();
    /// From steady play, as the success screen leaves a level: the level is unloaded, the boot
    /// scene loads the next (the same one again) and it steps through that one's first frames in
    /// play. Adds each frame's CPU time in milliseconds to `frameMs`.
    void ChangeLevel(std::vector<double>& frameMs);
    /// Frames until `seconds` of play have passed, handing the band back as they go.
    void Play(float seconds);
    /// Hands the unowned band's captured cubes back to nobody, so captures keep coming and
    /// the level is never won.
    void ReleaseBand();
    int LiveShots() const;

    Engine& GetEngine() { return *engine_; }

private:
    /// Steps, pressing "Play" on the pre-game screen, until the level is in play; each frame's
    /// milliseconds go to `frameMs` when given.
    void StepIntoPlay(std::vector<double>* frameMs);
    void TimedStep(std::vector<double>* frameMs);

    GeneratedContent content_;
    std::unique_ptr<Engine> engine_;
    std::vector<GameplayCube*> band_;
};

/// Live shots wanted → authored turrets that keep about that many in flight.
TurretLoad TurretsForShots(int shots);

}  // namespace bench
}  // namespace cf

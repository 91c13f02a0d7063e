#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/SceneSingleton.h"
#include "platform/scene/Component.h"

namespace cf {

/// The stars of the level being played: its par time, the stars its win earned and the best
/// stars kept for it across runs.
class LevelStars : public Component, public SceneSingleton<LevelStars> {
public:
    static constexpr int kMaxStars = 3;
    /// A win within this many pars still earns two stars.
    static constexpr float kTwoStarPars = 1.5f;

    LevelStars(std::string level, float par) : level_(std::move(level)), par_(par) {}

    /// Three stars within `par` seconds, two within 1.5 × `par`, one otherwise.
    static int ForTime(float seconds, float par);
    /// The share of a level's reward that a win with `stars` pays: a win at par pays it whole.
    static float RewardShare(int stars);
    /// The best stars kept for `level`, 0 before its first win.
    static int BestOf(std::string_view level);
    /// The best stars of `levels` together (a region's on the map).
    static int BestOfAll(const std::vector<std::string>& levels);

    /// Counts the win that took `seconds` and keeps its stars as the best when they beat it.
    /// Called inside the win's transaction.
    void RecordWin(float seconds);

    const std::string& Level() const { return level_; }
    float Par() const { return par_; }
    /// The stars of this level's win, 0 until it is won.
    int Earned() const { return earned_; }
    /// Seconds of play the win took, 0 until it is won.
    float WinSeconds() const { return winSeconds_; }
    int Best() const { return BestOf(level_); }

protected:
    void OnCreate() override { RegisterSingleton(); }

private:
    std::string level_;
    float par_;
    int earned_ = 0;
    float winSeconds_ = 0.0f;
};

}  // namespace cf

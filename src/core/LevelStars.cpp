#include "core/LevelStars.h"

#include <algorithm>

#include "core/SettingsKeys.h"
#include "platform/engine/Engine.h"

namespace cf {

int LevelStars::ForTime(float seconds, float par) {
    if (seconds <= par) {
        return 3;
    }
    return seconds <= kTwoStarPars * par ? 2 : 1;
}

float LevelStars::RewardShare(int stars) {
    // Half for any win, a quarter more for each star beyond the first.
    return 0.5f + 0.25f * static_cast<float>(std::clamp(stars, 1, kMaxStars) - 1);
}

int LevelStars::BestOf(std::string_view level) {
    // A hand-edited store may hold anything: the map and the dump show 0 to 3.
    return std::clamp(Engine::Current().Settings().GetInt(keys::Stars(level), 0), 0, kMaxStars);
}

int LevelStars::BestOfAll(const std::vector<std::string>& levels) {
    int stars = 0;
    for (const std::string& level : levels) {
        stars += BestOf(level);
    }
    return stars;
}

void LevelStars::RecordWin(float seconds) {
    winSeconds_ = seconds;
    earned_ = ForTime(seconds, par_);
    if (earned_ > Best()) {
        Engine::Current().Settings().SetInt(keys::Stars(level_), earned_);
    }
}

}  // namespace cf

#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "platform/Event.h"

namespace cf {

/// Progression values read from the store once per process, and the colour notification that
/// outlives every scene.
struct ProgressionCache {
    int gameWorldOn = -1;
    int gameStageOn = -1;
    int totalLevelsPlayed = -1;
    int playerColor = -1;
    std::optional<bool> hasPlayerSelectedColor;
    std::optional<bool> hasDoneTutorial;
    Event<int> onPlayerColorNumberChanged;
};

/// What the boot remembers across scene loads.
struct BootState {
    bool hasExisted = false;
    bool gameLoaded = false;
    std::string currentGameScene;
};

/// Everything in the game that lives for the whole process rather than for a scene. Kept in
/// one place so that a test can start from a fresh process with `ResetProcessState`.
struct ProcessState {
    ProgressionCache progression;
    BootState boot;
    int liveProjectiles = 0;
    std::mt19937 random{0x5eedu};
};

ProcessState& Process();
/// Back to the state of a process that has just started; `seed` seeds the shared generator.
void ResetProcessState(std::uint32_t seed = 0x5eedu);

}  // namespace cf

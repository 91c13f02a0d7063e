#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/SystemLanguage.h"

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
    // A display without a refresh rate is reported once, not at every level.
    bool refreshRateFallbackLogged = false;
};

/// The player's on/off settings as last loaded from the store, and their notifications.
struct SettingsFlags {
    bool isSFXEnabled = false;
    bool isMusicEnabled = false;
    bool isMovementEnabled = false;
    bool isHapticEnabled = false;
    bool isPatternsEnabled = false;
    SystemLanguage currentLanguage = SystemLanguage::Unknown;
    Event<bool> onSFXEnabledStatusChanged;
    Event<bool> onMusicEnabledStatusChanged;
    Event<bool> onMovementEnabledStatusChanged;
    // The haptics manager's own switch: on at start, set at every settings load.
    bool hapticsActive = true;
};

/// Everything in the game that lives for the whole process rather than for a scene. Kept in
/// one place so that a test can start from a fresh process with `ResetProcessState`.
struct ProcessState {
    ProgressionCache progression;
    BootState boot;
    SettingsFlags settings;
    int liveProjectiles = 0;
    std::mt19937 random{0x5eedu};
};

ProcessState& Process();
/// Back to the state of a process that has just started; `seed` seeds the shared generator.
void ResetProcessState(std::uint32_t seed = 0x5eedu);

}  // namespace cf

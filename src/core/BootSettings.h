#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/GameScene.h"
#include "platform/scene/Template.h"

namespace cf {

/// Authored data of the boot scene's loader: the level order, the tutorial and the objects
/// made once per process.
struct BootSettings {
    /// Whether the tutorial scene is played until it is won.
    bool doesGameHaveTutorialScene = false;
    /// Name of the tutorial level scene.
    std::string tutorialScene;
    /// The level scenes in play order; after the last one the order starts again.
    std::vector<GameScene> AllGameLevels;
    /// Built at the first boot of the process only; they keep themselves alive across loads.
    std::vector<Template> singleLoadSceneObjects;

    /// The entry of `AllGameLevels` played after `levelsPlayed` levels (the stored
    /// TotalLevelsPlayed). The tutorial's win counts as the first level, so with a tutorial the
    /// first entry comes after it; a negative count still picks an entry.
    std::size_t PlayIndex(int levelsPlayed) const {
        const long long count = static_cast<long long>(AllGameLevels.size());
        if (count == 0) {
            return 0;
        }
        const long long played =
            static_cast<long long>(levelsPlayed) - (doesGameHaveTutorialScene ? 1 : 0);
        return static_cast<std::size_t>(((played % count) + count) % count);
    }
    /// The TotalLevelsPlayed that makes the boot pick entry `index` (the inverse of PlayIndex).
    int LevelsPlayedBefore(std::size_t index) const {
        return static_cast<int>(index) + (doesGameHaveTutorialScene ? 1 : 0);
    }
};

}  // namespace cf

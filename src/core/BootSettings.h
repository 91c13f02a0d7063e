#pragma once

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
};

}  // namespace cf

#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "arena/GameplayPlayerReference.h"
#include "platform/scene/Template.h"
#include "worldmap/FieldFraming.h"

namespace cf {

struct AnimatorController;

/// One region of a world map.
struct WorldMapRegionLook {
    std::string name{};
    /// Centre of the tile, relative to the map.
    glm::vec3 position{0.0f};
    /// Across the flats of the tile, in world units.
    float size = 2.0f;
    /// Shown at once when the map is built; none leaves the region unowned.
    PlayerReferencePtr owner{};
    /// The best stars won on the region's levels, of the most they can hold; none shown when
    /// the most is 0.
    int stars = 0;
    int starsOf = 0;
    /// The region of the next battle: marked, with its levels won of its levels.
    bool current = false;
    int levelsWon = 0;
    int levels = 0;
};

/// How the regions of a world map look before an owner colours them.
struct WorldMapLook {
    glm::vec4 unownedColor{0.82f, 0.84f, 0.88f, 1.0f};
    glm::vec4 borderColor{0.22f, 0.25f, 0.32f, 1.0f};
    float tileHeight = 0.2f;
    /// How far each six-sided tile is turned about the vertical, in degrees, so that its flats
    /// face the neighbouring tiles.
    float tileTurnDegrees = 30.0f;
};

/// The two views of a level and the rig that moves between them.
struct CameraRigLook {
    glm::vec3 inGamePosition{0.0f, 12.0f, -8.0f};
    /// Degrees.
    glm::vec3 inGameAngles{58.0f, 0.0f, 0.0f};
    glm::vec3 endGamePosition{0.0f, 16.0f, -4.0f};
    glm::vec3 endGameAngles{75.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;
    /// The default blend time of the rig.
    float blendTime = 2.0f;
    /// Where the confetti bursts, above the arena.
    glm::vec3 confettiPosition{0.0f, 6.0f, 0.0f};
    /// When set, each view moves to frame this box at every screen size (the positions above
    /// are where they start); the end view keeps no band for the HUD.
    std::optional<FieldFramingSettings> field;
};

/// A small world map: each region a flat six-sided tile with a border, named after the
/// region, whose "Inside" surface shows its owner's fill colour. The tiles share one authored
/// fill material; each region colours its own copy.
Template MakeWorldMapTemplate(std::vector<WorldMapRegionLook> regions, WorldMapLook look = {});

/// The camera control of a level: the main camera with the blending rig under it, one
/// virtual camera per camera state ("CM InGame" live, "CM EndGame" waiting) and two confetti
/// bursts.
Template MakeCameraControlTemplate(CameraRigLook look = {});

/// Plays its intro each time the versus screen opens; the intro's end calls
/// "OnAnimationCompleted".
std::shared_ptr<const AnimatorController> MakeVersusController();
/// Covers the screen on "TransitionIn" and uncovers it on "TransitionOut"; the end of either
/// calls "OnTransitionCompleted".
std::shared_ptr<const AnimatorController> MakeTransitionController();

/// The versus screen: the attacked region's name over the lower half, the attacker's over the
/// upper one.
Template MakeVSCanvasTemplate();
/// The full-screen wipe between views.
Template MakeTransitionCanvasTemplate();
/// The screen on leaving the world map, with its restart button "RestartButton".
Template MakeWorldMapExitCanvasTemplate();

}  // namespace cf

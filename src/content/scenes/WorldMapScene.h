#pragma once

#include <string_view>

namespace cf {

class Scene;

/// The scene of the world map, opened between two levels.
inline constexpr std::string_view kWorldMapScene = "WorldMap";

/// The world map from the content's regions and the saved owners, with the versus screen,
/// the wipe and the exit screen; a region just taken is fought for and filled on opening.
void BuildWorldMapScene(Scene& scene);

}  // namespace cf

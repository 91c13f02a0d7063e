#pragma once

#include <string>

namespace cf {

class Engine;

/// Reads the game's data and registers every scene in scene-list order; false with `error`
/// naming the data file and what is wrong.
bool RegisterGameContent(Engine& engine, const std::string& contentDir, std::string& error);
/// Opens the first scene, as the platform does when the game starts.
void StartGame(Engine& engine);

}  // namespace cf

#pragma once

namespace cf {

class Engine;

/// Registers every scene of the game in scene-list order.
void RegisterGameContent(Engine& engine);
/// Opens the first scene, as the platform does when the game starts.
void StartGame(Engine& engine);

}  // namespace cf

#pragma once

namespace cf {

class Scene;
struct BootSettings;

/// The first scene of the game: it opens the boot scene at once.
void BuildSplashScene(Scene& scene);
/// The boot scene: the level loader and the loading screen with its bar.
void BuildBootScene(Scene& scene, const BootSettings& settings);

}  // namespace cf

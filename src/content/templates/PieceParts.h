#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "combat/Powerup.h"

namespace cf {

struct AnimatorController;
class GameObject;
class ParticleSystem;
class Text;

inline constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
/// Height of a powerup's body above the ground.
inline constexpr float kFloat = 0.6f;

/// A one-shot burst under `parent`; with `selfDestruct` it goes once its particles have.
ParticleSystem& AddBurst(GameObject& parent, glm::vec4 color, int count, bool selfDestruct);
/// The common parts of a powerup: volume, pad, burst and (for the ones that vanish) the
/// vanishing animator.
PowerupParts AddPowerupBase(GameObject& root, glm::vec4 accent, bool vanishes,
                            std::shared_ptr<const AnimatorController> controller);
/// A bold world-space label `height` above `parent`.
Text& AddWorldLabel(GameObject& parent, const std::string& text, float height);

}  // namespace cf

#pragma once

#include <glm/vec3.hpp>

namespace cf {

/// Direction helpers of flying things.
class GameplayReflectionHelper {
public:
    GameplayReflectionHelper() = delete;

    /// Below this length a direction counts as none.
    static constexpr float kMinLength = 0.00001f;

    /// `v` at unit length, or the zero vector when it is 0.00001 long or shorter.
    static glm::vec3 Normalize(glm::vec3 v);
    /// `inVector` reflected off the flattened `normalVector`, then turned back to within 25
    /// degrees of `worldForward` about the world up axis.
    static glm::vec3 ReflectVector(glm::vec3 inVector, glm::vec3 normalVector,
                                   glm::vec3 worldForward);
    /// Signed angle in degrees from `from` to `to` about the world up axis.
    static float SignedAngleAboutUp(glm::vec3 from, glm::vec3 to);
    /// `v` turned by `degrees` about the world up axis.
    static glm::vec3 RotateAboutUp(glm::vec3 v, float degrees);
};

}  // namespace cf

/*
 * Bounces headings and limits how far they stray from a given forward. ReflectVector mirrors the
 * incoming vector, measures its signed angle from `worldForward`, clamps it and turns
 * `worldForward` by the result, so the answer takes its length from `worldForward` and not from
 * the mirrored vector.
 */
#include "combat/GameplayReflectionHelper.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

namespace cf {

namespace {
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kMaxReflectionAngle = 25.0f;
}  // namespace

glm::vec3 GameplayReflectionHelper::Normalize(glm::vec3 v) {
    const float length = glm::length(v);
    return length > kMinLength ? v / length : glm::vec3(0.0f);
}

glm::vec3 GameplayReflectionHelper::ReflectVector(glm::vec3 inVector, glm::vec3 normalVector,
                                                  glm::vec3 worldForward) {
    normalVector.y = 0.0f;
    // A purely vertical normal flattens to zero here, and the mirroring then leaves `inVector`
    // unchanged.
    const glm::vec3 n = Normalize(normalVector);
    const glm::vec3 r = inVector - 2.0f * glm::dot(inVector, n) * n;
    // A mirrored heading at 70 degrees comes out at 25, one at -10 stays at -10.
    const float angle =
        std::clamp(SignedAngleAboutUp(worldForward, r), -kMaxReflectionAngle, kMaxReflectionAngle);
    return RotateAboutUp(worldForward, angle);
}

float GameplayReflectionHelper::SignedAngleAboutUp(glm::vec3 from, glm::vec3 to) {
    const double lengths =
        static_cast<double>(glm::length(from)) * static_cast<double>(glm::length(to));
    float angle = 0.0f;
    if (lengths >= 1e-15) {
        // Rounding can push the quotient slightly past 1, where acos would give NaN.
        const double cosine =
            std::clamp(static_cast<double>(glm::dot(from, to)) / lengths, -1.0, 1.0);
        angle = static_cast<float>(glm::degrees(std::acos(cosine)));
    }
    return glm::dot(kUp, glm::cross(from, to)) >= 0.0f ? angle : -angle;
}

glm::vec3 GameplayReflectionHelper::RotateAboutUp(glm::vec3 v, float degrees) {
    return glm::angleAxis(glm::radians(degrees), kUp) * v;
}

}  // namespace cf

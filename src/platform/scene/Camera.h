#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ray.h"

namespace cf {

/// A perspective view from its object's transform onto the whole screen.
///
/// Matrices are left-handed to match the world (x right, y up, z forward): the view looks
/// along the transform's forward axis, and the projection maps view depth `near..far` to
/// clip z -1..1 (OpenGL range). A renderer must use these matrices as they are and treat
/// clockwise triangles, as seen on screen, as front faces. Screen points are pixels with the
/// origin at the top left, as `Input` reports them.
class Camera : public Component {
public:
    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    /// Only main cameras are found by `Main()`.
    bool isMain = true;

    /// The first active and enabled main camera of the current engine, or nullptr.
    static Camera* Main();

    /// Width over height of the screen.
    float Aspect() const;
    glm::vec2 ScreenSize() const;
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    /// The ray from the near plane through a screen pixel, with a unit direction.
    Ray ScreenPointToRay(glm::vec2 pixel) const;
    /// Pixel x and y of a world point (top-left origin) and its depth along the view axis in
    /// world units; a negative depth means the point is behind the camera.
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace cf

#include "platform/scene/Camera.h"

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/scene/Input.h"
#include "platform/scene/Transform.h"

namespace cf {
namespace {

/// The enabled cameras of one engine, in the order they were enabled.
struct CameraList {
    std::vector<Camera*> cameras;
};

CameraList& Cameras() {
    return Engine::Current().GetService<CameraList>();
}

}  // namespace

Camera* Camera::Main() {
    if (!Engine::HasCurrent()) {
        return nullptr;
    }
    for (Camera* camera : Cameras().cameras) {
        if (camera->isMain) {
            return camera;
        }
    }
    return nullptr;
}

void Camera::OnEnable() {
    Cameras().cameras.push_back(this);
}

void Camera::OnDisable() {
    std::erase(Cameras().cameras, this);
}

glm::vec2 Camera::ScreenSize() const {
    const glm::ivec2 size = Engine::Current().GetInput().ScreenSize();
    // A screen side of 0 counts as one pixel, which keeps the divisions in Aspect and
    // ScreenPointToRay finite.
    return glm::vec2(std::max(size.x, 1), std::max(size.y, 1));
}

float Camera::Aspect() const {
    const glm::vec2 size = ScreenSize();
    return size.x / size.y;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    const glm::vec3 eye = t.Position();
    return glm::lookAtLH(eye, eye + t.Forward(), t.Up());
}

glm::mat4 Camera::ProjectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClip, farClip);
}

Ray Camera::ScreenPointToRay(glm::vec2 pixel) const {
    const glm::vec2 size = ScreenSize();
    // Pixel y grows downwards and clip y upwards, hence the flip: on an 800x600 screen, pixel (0,
    // 0) becomes (-1, 1) and (400, 300) becomes (0, 0).
    const glm::vec2 ndc(pixel.x / size.x * 2.0f - 1.0f, 1.0f - pixel.y / size.y * 2.0f);
    const glm::mat4 inverse = glm::inverse(ProjectionMatrix() * ViewMatrix());
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return Ray{glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const glm::vec4 viewPoint = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix() * viewPoint;
    const glm::vec2 size = ScreenSize();
    // A point level with the eye has w = 0, so a tiny value stands in to avoid dividing by zero.
    // Behind the camera w is negative and x and y come out mirrored, so check the returned depth
    // before using them.
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    const glm::vec2 ndc(clip.x / w, clip.y / w);
    return {(ndc.x + 1.0f) * 0.5f * size.x, (1.0f - ndc.y) * 0.5f * size.y, viewPoint.z};
}

}  // namespace cf

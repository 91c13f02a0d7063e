/*
 * Finds the screen position of an arena point or of a named pressable widget, with an empty result
 * when there is none.
 */
#include "app/ScreenPoint.h"

#include "arena/CubeGameplayManager.h"
#include "platform/scene/Camera.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSelectable.h"
#include "platform/ui/UiSystem.h"

namespace cf {

std::optional<glm::vec2> ArenaPointOnScreen(float x, float z, std::string& error) {
    Camera* camera = Camera::Main();
    if (camera == nullptr) {
        error = "no main camera in the loaded scenes";
        return std::nullopt;
    }
    CubeGameplayManager* arena = CubeGameplayManager::Instance();
    // Without an arena the point is taken at height 0 instead of failing.
    const float y = arena != nullptr ? arena->CubeY() : 0.0f;
    const glm::vec3 screen = camera->WorldToScreenPoint({x, y, z});
    // screen.z serves as the depth in front of the camera and must be tested before x and y are
    // used; a depth of exactly 0 is refused too.
    if (screen.z <= 0.0f) {
        error = "the point is behind the camera";
        return std::nullopt;
    }
    return glm::vec2{screen.x, screen.y};
}

std::optional<glm::vec2> PressableCenterOnScreen(std::string_view name) {
    const UiSelectable* widget = Ui().FindActivePressable(name);
    if (widget == nullptr) {
        return std::nullopt;
    }
    return UiRect::PixelRectOf(widget->GetGameObject()).Center();
}

}  // namespace cf

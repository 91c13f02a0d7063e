#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/scene/Component.h"

namespace cf {

/// Authored parts of a `FieldFraming`.
struct FieldFramingSettings {
    /// Opposite corners of the world box that must stay in view.
    glm::vec3 boxMin{0.0f};
    glm::vec3 boxMax{0.0f};
    /// The screens' layout box, in canvas units; the reserves below are measured in it.
    glm::vec2 layoutBox{540.0f, 960.0f};
    /// Canvas units along the top kept clear for the HUD, and along the bottom for captions.
    float topReserve = 0.0f;
    float bottomReserve = 0.0f;
    /// Canvas units kept clear on every side.
    float margin = 0.0f;
    /// The screens' box on a landscape screen (see `Canvas::wideResolution`) and the reserves
    /// measured in it there; a zero box keeps the portrait box and reserves at every shape.
    glm::vec2 wideLayoutBox{0.0f};
    float wideTopReserve = 0.0f;
    float wideBottomReserve = 0.0f;
};

/// Moves its view (a virtual camera's object, keeping its rotation) so that the box fills
/// as much of the safe area between the reserves as it can, for the current screen size, safe
/// insets and the view's field of view; again whenever the screen or its insets change.
class FieldFraming : public Component {
public:
    explicit FieldFraming(FieldFramingSettings settings = {}) : settings_(settings) {}

    /// Places the view for a screen size and its safe insets (left, top, right, bottom) now.
    void Frame(glm::vec2 screenSize, glm::vec4 insets = glm::vec4(0.0f));

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    FieldFramingSettings settings_;
    glm::vec2 framedFor_{0.0f};
    glm::vec4 framedInsets_{0.0f};
};

}  // namespace cf

#pragma once

#include <glm/vec4.hpp>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace cf {

class Image;
class Slider;

/// One segment of the HUD's territory bar: a slider for its filled length and the image that
/// carries its colour.
class UIProgressBar : public Component {
public:
    UIProgressBar(Slider* sliderBar, Image* foregroundImage);

    void SetColor(glm::vec4 color);
    /// 0 to 1.
    void SetValue(float value);
    /// 0 when the slider is gone.
    float Value() const;

private:
    Ref<Slider> sliderBar_;
    Ref<Image> foregroundImage_;
};

}  // namespace cf

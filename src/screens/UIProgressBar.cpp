/*
 * Passes a colour to an image and a fill value to a slider, checking on each call that the part
 * still exists.
 */
#include "screens/UIProgressBar.h"

#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace cf {

UIProgressBar::UIProgressBar(Slider* sliderBar, Image* foregroundImage)
    : sliderBar_(sliderBar), foregroundImage_(foregroundImage) {}

void UIProgressBar::SetColor(glm::vec4 color) {
    if (Image* image = foregroundImage_.Get()) {
        image->color = color;
    }
}

void UIProgressBar::SetValue(float value) {
    if (Slider* slider = sliderBar_.Get()) {
        slider->SetValue(value);
    }
}

// Read back from the slider itself, so no second copy can drift from it.
float UIProgressBar::Value() const {
    const Slider* slider = sliderBar_.Get();
    return slider != nullptr ? slider->Value() : 0.0f;
}

}  // namespace cf

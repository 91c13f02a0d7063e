/*
 * Keeps the fill share within 0 to 1: 1.5 is stored as 1.
 */
#include "platform/ui/Image.h"

#include <algorithm>

namespace cf {

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace cf

#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Slider.h"
#include "platform/Transform.h"

namespace cf {

/// A world progress display. It holds its authored parts and shows nothing by itself.
class WorldProgressionUI : public Component {
public:
    GameObject* LineIndicator() const { return lineIndicator_.Get(); }
    void SetLineIndicator(GameObject* object) { lineIndicator_ = object; }
    Transform* LayoutParent() const {
        GameObject* owner = layoutParent_.Get();
        return owner != nullptr ? &owner->GetTransform() : nullptr;
    }
    void SetLayoutParent(Transform* parent) {
        layoutParent_ = parent != nullptr ? &parent->Owner() : nullptr;
    }
    Slider* FillSlider() const { return fillSlider_.Get(); }
    void SetFillSlider(Slider* slider) { fillSlider_ = slider; }

private:
    Ref<GameObject> lineIndicator_;
    // Held through its object, which knows when it is gone.
    Ref<GameObject> layoutParent_;
    Ref<Slider> fillSlider_;
};

}  // namespace cf

#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Slider.h"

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

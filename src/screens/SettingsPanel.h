#pragma once

#include <string_view>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace cf {

class GameObject;

/// Shows the settings panel's contents from the start of its opening animation to the end of
/// its closing one, so closed controls can neither be seen nor pressed.
class SettingsPanel : public Component {
public:
    void SetContent(GameObject* content);

    bool OnAnimationEvent(std::string_view name) override;

private:
    Ref<GameObject> content_;
};

}  // namespace cf

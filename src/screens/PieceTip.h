#pragma once

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace cf {

class GameObject;

/// One-line tips low on the screen, each shown for a few seconds of real time, one after
/// another; the panel `shown` is the object made active while they last.
class PieceTip : public Component {
public:
    static constexpr float kSeconds = 5.0f;

    PieceTip(GameObject* shown, Text* text);

    void Show(std::vector<std::string> tips);
    /// The tip on screen now, or empty.
    std::string Shown() const;

protected:
    void OnUpdate() override;

private:
    Ref<GameObject> shown_;
    Ref<Text> text_;
    std::vector<std::string> queue_;
    float nextAt_ = 0.0f;
};

}  // namespace cf

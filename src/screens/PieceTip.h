#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace cf {

/// A one-line tip low on the screen, shown for a few seconds of real time the first time a
/// piece kind appears in a level; the panel `shown` is the object made active while it lasts.
class PieceTip : public Component {
public:
    static constexpr float kSeconds = 5.0f;

    PieceTip(GameObject* shown, Text* text) : shown_(shown), text_(text) {}

    void Show(std::string text);
    /// The tip on screen now, or empty.
    std::string Shown() const;

protected:
    void OnUpdate() override;

private:
    Ref<GameObject> shown_;
    Ref<Text> text_;
    float hideAt_ = 0.0f;
};

}  // namespace cf

#include "screens/PieceTip.h"

#include <utility>

#include "platform/engine/Engine.h"

namespace cf {

void PieceTip::Show(std::string text) {
    if (Text* label = text_.Get()) {
        label->text = std::move(text);
    }
    if (GameObject* shown = shown_.Get()) {
        shown->SetActive(true);
    }
    hideAt_ = Engine::Current().GetTime().UnscaledTime() + kSeconds;
}

std::string PieceTip::Shown() const {
    const GameObject* shown = shown_.Get();
    const Text* label = text_.Get();
    return shown != nullptr && shown->ActiveSelf() && label != nullptr ? label->text
                                                                       : std::string();
}

void PieceTip::OnUpdate() {
    GameObject* shown = shown_.Get();
    if (shown != nullptr && shown->ActiveSelf() &&
        Engine::Current().GetTime().UnscaledTime() >= hideAt_) {
        shown->SetActive(false);
    }
}

}  // namespace cf

#include "screens/PieceTip.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

namespace cf {

PieceTip::PieceTip(GameObject* shown, Text* text) : shown_(shown), text_(text) {}

void PieceTip::Show(std::vector<std::string> tips) {
    queue_ = std::move(tips);
    std::reverse(queue_.begin(), queue_.end());
    nextAt_ = Engine::Current().GetTime().UnscaledTime();
    OnUpdate();
}

std::string PieceTip::Shown() const {
    const GameObject* shown = shown_.Get();
    const Text* label = text_.Get();
    return shown != nullptr && shown->ActiveSelf() && label != nullptr ? label->text
                                                                       : std::string();
}

void PieceTip::OnUpdate() {
    if (Engine::Current().GetTime().UnscaledTime() < nextAt_) {
        return;
    }
    GameObject* shown = shown_.Get();
    if (queue_.empty()) {
        if (shown != nullptr) {
            shown->SetActive(false);
        }
        return;
    }
    if (Text* label = text_.Get()) {
        label->text = std::move(queue_.back());
    }
    queue_.pop_back();
    if (shown != nullptr) {
        shown->SetActive(true);
    }
    nextAt_ = Engine::Current().GetTime().UnscaledTime() + kSeconds;
}

}  // namespace cf

/*
 * Switches the content object on at the opening event and off at the exit-completed event,
 * returning false for other event names so they count as unhandled.
 */
#include "screens/SettingsPanel.h"

#include "platform/scene/GameObject.h"

namespace cf {

void SettingsPanel::SetContent(GameObject* content) {
    content_ = content;
}

bool SettingsPanel::OnAnimationEvent(std::string_view name) {
    const bool opening = name == "OnPanelOpening";
    if (!opening && name != "OnExitAnimationCompleted") {
        return false;
    }
    if (GameObject* content = content_.Get()) {
        content->SetActive(opening);
    }
    return true;
}

}  // namespace cf

/*
 * Writes the stage number into the label once at start, from the counted levels played.
 */
#include "screens/StageCaption.h"

#include <string>

#include "core/GameManager.h"

namespace cf {

void StageCaption::OnStart() {
    if (Text* label = label_.Get()) {
        label->text =
            "STAGE " + std::to_string(GameManager::CountedOnce(GameManager::TotalLevelsPlayed()));
    }
}

}  // namespace cf

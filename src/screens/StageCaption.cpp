#include "screens/StageCaption.h"

#include <cstdint>
#include <string>

#include "core/GameManager.h"

namespace cf {

void StageCaption::OnStart() {
    if (Text* label = label_.Get()) {
        // Wide enough for a count at its limit.
        label->text = "STAGE " + std::to_string(std::int64_t{GameManager::TotalLevelsPlayed()} + 1);
    }
}

}  // namespace cf

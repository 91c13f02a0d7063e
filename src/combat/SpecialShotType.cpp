#include "combat/SpecialShotType.h"

namespace cf {

std::string_view SpecialShotName(SpecialShotType type) {
    switch (type) {
        case SpecialShotType::Shotgun:
            return "bouncy";
        case SpecialShotType::Triple:
            return "roller";
        case SpecialShotType::Sniper:
            return "heavy";
        case SpecialShotType::None:
            break;
    }
    return "none";
}

}  // namespace cf

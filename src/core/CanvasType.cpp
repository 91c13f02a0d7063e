/*
 * Maps each screen kind to a fixed text through one switch; the returned views point at string
 * literals, so they stay valid for the whole run.
 */
#include "core/CanvasType.h"

namespace cf {

std::string_view CanvasTypeName(CanvasType type) {
    switch (type) {
        case CanvasType::InGameCanvas:
            return "InGameCanvas";
        case CanvasType::SuccessGameCanvas:
            return "SuccessGameCanvas";
        case CanvasType::FailGameCanvas:
            return "FailGameCanvas";
        case CanvasType::PreGameCanvas:
            return "PreGameCanvas";
        case CanvasType::UnlockCanvas:
            return "UnlockCanvas";
        case CanvasType::SpecialItemCanvas:
            return "SpecialItemCanvas";
        case CanvasType::SelectColorCanvas:
            return "SelectColorCanvas";
        case CanvasType::CurrencyCanvas:
            return "CurrencyCanvas";
        case CanvasType::VSCanvas:
            return "VSCanvas";
        case CanvasType::WorldMapExitCanvas:
            return "WorldMapExitCanvas";
    }
    // Reached only by a value that matches no enumerator, such as 10 cast to the type, since the
    // cases above cover 0 to 9.
    return "UnknownCanvas";
}

}  // namespace cf

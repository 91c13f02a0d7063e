#pragma once

#include <string_view>

namespace cf {

/// Which screen a `UICanvasElement` is: lets game flow open a screen by kind without
/// depending on the screen's class. Each member is named after its screen class.
enum class CanvasType {
    InGameCanvas,
    SuccessGameCanvas,
    FailGameCanvas,
    PreGameCanvas,
    UnlockCanvas,
    SpecialItemCanvas,
    SelectColorCanvas,
    CurrencyCanvas,
    VSCanvas,
    WorldMapExitCanvas,
};

/// The screen class's name, for logs and state dumps.
std::string_view CanvasTypeName(CanvasType type);

}  // namespace cf

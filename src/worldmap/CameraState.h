#pragma once

#include <string_view>

namespace cf {

/// Which group of virtual cameras shows the level.
enum class CameraState {
    InGame = 0,
    EndGame = 1,
};

/// "InGame" or "EndGame", as the logs write it.
std::string_view CameraStateName(CameraState state);

}  // namespace cf

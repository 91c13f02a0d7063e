/*
 * Gives each camera state its fixed log name, and "Unknown" for values outside the enum.
 */
#include "worldmap/CameraState.h"

namespace cf {

std::string_view CameraStateName(CameraState state) {
    switch (state) {
        case CameraState::InGame:
            return "InGame";
        case CameraState::EndGame:
            return "EndGame";
    }
    return "Unknown";
}

}  // namespace cf

#pragma once

#include <memory>
#include <string>

namespace cf {

/// A loaded sound. Sources share clips through `std::shared_ptr<const AudioClip>`; two
/// sources play "the same clip" when they hold the same object.
struct AudioClip {
    std::string name;
    /// Seconds at pitch 1; a voice ends when it has played this long.
    float length = 0.0f;
    /// The backend's decoded sound; the model never looks inside.
    std::shared_ptr<void> data;
};

}  // namespace cf

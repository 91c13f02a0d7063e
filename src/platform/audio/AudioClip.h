#pragma once

#include <functional>
#include <memory>
#include <string>

namespace cf {

/// A loaded sound. Sources share clips through `std::shared_ptr<const AudioClip>`; two
/// sources play "the same clip" when they hold the same object.
struct AudioClip {
    std::string name;
    /// Seconds at pitch 1; a voice ends when it has played this long.
    float length = 0.0f;
    /// The backend's decoded sound; the model never looks inside. A clip may instead come with
    /// `make`, which builds it when a device first asks (a long sound no headless run plays).
    mutable std::shared_ptr<void> data;
    std::function<std::shared_ptr<void>()> make;

    /// The sound, built now if it was left to `make`.
    const std::shared_ptr<void>& Data() const {
        if (data == nullptr && make) {
            data = make();
        }
        return data;
    }
};

}  // namespace cf

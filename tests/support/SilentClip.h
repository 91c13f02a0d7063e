#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace cf::test {

/// A clip with a length and no sound, which is all the mixer model and the stand-in backends read.
inline std::shared_ptr<const AudioClip> SilentClip(std::string name, float length = 0.05f) {
    return std::make_shared<const AudioClip>(AudioClip{std::move(name), length, nullptr, nullptr});
}

}  // namespace cf::test

#pragma once

#include <string>
#include <vector>

#include "platform/audio/HapticPreset.h"
#include "platform/core/BoundedHistory.h"
#include "platform/engine/Engine.h"

namespace cf {

/// What the feedback managers have played recently on this engine, oldest first: read by the
/// headless runner's state dump. Single-load managers outlive scenes, so the engine is the right
/// owner.
struct FeedbackHistory {
    /// Tags of the sound effects started.
    BoundedHistory<std::string> sounds;
    /// Cube clicks started.
    int clicks = 0;
    /// Haptic presets played.
    BoundedHistory<HapticPreset> haptics;
};

/// The current engine's history, made on first use.
inline FeedbackHistory& PlayedFeedback() {
    return Engine::Current().GetService<FeedbackHistory>();
}

}  // namespace cf

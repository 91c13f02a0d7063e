#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace cf {

/// One entry of the sound manager's clip table.
struct AudioClipDetails {
    /// The name game code asks for.
    std::string tag;
    std::shared_ptr<const AudioClip> clip;
};

/// Authored data of the sound manager.
struct AudioManagerSettings {
    /// Whether the manager starts music at all.
    bool playMusic = true;
    /// Tags should be unique; when they are not, the first entry wins.
    std::vector<AudioClipDetails> allClips;
    /// Started, looping, once loading is over.
    std::shared_ptr<const AudioClip> currentMusicClip;
    /// Volume of the music while music is on.
    float musicVolumeDefault = 0.25f;
    /// Seconds of unscaled time a queued sound waits after the latest sound effect.
    float soundSpacing = 0.1f;
};

}  // namespace cf

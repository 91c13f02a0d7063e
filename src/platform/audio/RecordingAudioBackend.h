#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/BoundedHistory.h"

namespace cf {

/// A silent backend that remembers what it was told: the backend of tests and of the headless
/// runner, whose state dump reads the sounds started from it.
class RecordingAudioBackend : public AudioBackend {
public:
    /// One started voice.
    struct Started {
        VoiceId voice = 0;
        std::string clip;
        VoiceSettings settings;
    };

    void StartVoice(VoiceId voice, const AudioClip& clip, const VoiceSettings& settings) override;
    void StopVoice(VoiceId voice) override;
    void SetVoiceVolume(VoiceId voice, float volume) override;
    void SetVoicePitch(VoiceId voice, float pitch) override;
    void SetMasterVolume(float volume) override { masterVolume_ = volume; }
    void SetPaused(bool paused) override { paused_ = paused; }

    /// The voices started recently, oldest first.
    std::vector<Started> StartedVoices() const { return started_.Recent(); }
    /// Clip names of the voices started recently, oldest first.
    std::vector<std::string> StartedClips() const;
    /// How many of the recently started voices played the named clip.
    std::size_t CountStarted(const std::string& clip) const;
    /// Voices started and not stopped, by id, with their current settings.
    const std::map<VoiceId, VoiceSettings>& Live() const { return live_; }
    float MasterVolume() const { return masterVolume_; }
    bool Paused() const { return paused_; }

private:
    BoundedHistory<Started> started_;
    std::map<VoiceId, VoiceSettings> live_;
    float masterVolume_ = 1.0f;
    bool paused_ = false;
};

}  // namespace cf

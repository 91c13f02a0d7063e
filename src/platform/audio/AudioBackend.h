#pragma once

#include <cstdint>

namespace cf {

struct AudioClip;

/// Names one playing sound for as long as it plays; ids are never reused.
using VoiceId = std::uint32_t;

/// How a voice sounds when it starts.
struct VoiceSettings {
    /// 0..1, with the source's mute and one-shot scale already applied.
    float volume = 1.0f;
    /// Playback speed; 1 is as recorded.
    float pitch = 1.0f;
    bool loop = false;
};

/// The sound device as the audio model drives it. The model keeps its own clock of every
/// voice and calls `StopVoice` when a voice has played out, so a backend need not report
/// endings; a stop for a voice the device has already finished is to be ignored.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Starts the clip from its beginning on a new voice.
    virtual void StartVoice(VoiceId voice, const AudioClip& clip,
                            const VoiceSettings& settings) = 0;
    virtual void StopVoice(VoiceId voice) = 0;
    virtual void SetVoiceVolume(VoiceId voice, float volume) = 0;
    virtual void SetVoicePitch(VoiceId voice, float pitch) = 0;
    /// The listener's volume, 0..1, applied over every voice.
    virtual void SetMasterVolume(float volume) = 0;
    /// Holds every voice where it is (true), later started ones too, or lets them all go on.
    /// A device the platform silences by itself (the page's, while hidden) may ignore it.
    virtual void SetPaused(bool /*paused*/) {}
};

}  // namespace cf

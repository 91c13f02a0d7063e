#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace cf {

/// The sound device through the page's Web Audio context. Features: a clip whose `data`
/// holds a WAV image (a `std::vector<std::uint8_t>`) becomes an audio buffer on first use
/// and is kept; each voice is a buffer source through its own gain into a master gain;
/// pitch changes are heard at once. Browsers let a context play only after a gesture, so the
/// context is made on the page's first touch, click or key (and resumed by later ones);
/// one-shot sounds started before then are dropped, while loops (the music) wait and start
/// at the first `Poll` after it. Without Web Audio the backend logs it once and plays nothing.
class WebAudioBackend : public AudioBackend {
public:
    WebAudioBackend();
    ~WebAudioBackend() override;
    WebAudioBackend(const WebAudioBackend&) = delete;
    WebAudioBackend& operator=(const WebAudioBackend&) = delete;

    void StartVoice(VoiceId voice, const AudioClip& clip, const VoiceSettings& settings) override;
    void StopVoice(VoiceId voice) override;
    void SetVoiceVolume(VoiceId voice, float volume) override;
    void SetVoicePitch(VoiceId voice, float pitch) override;
    void SetMasterVolume(float volume) override;
    /// Starts the loops that waited for the context, once the player's gesture has made it
    /// (each frame: building a long loop's sound is kept out of the gesture's own handler).
    void Poll();

private:
    void Play(VoiceId voice, const AudioClip& clip, const VoiceSettings& settings);
    /// The page's buffer id for the clip, made on first use; 0 when it cannot play.
    int BufferFor(const AudioClip& clip);

    bool available_ = false;
    int nextBuffer_ = 1;
    struct Buffer {
        // Keeps the clip's data alive, so its address stays a unique key.
        std::shared_ptr<void> source;
        int id = 0;
    };
    std::map<const void*, Buffer> buffers_;
    std::set<std::string> reportedClips_;
    struct Waiting {
        // The audio service keeps the clip until it stops the voice.
        const AudioClip* clip = nullptr;
        VoiceSettings settings;
    };
    std::map<VoiceId, Waiting> waiting_;
};

}  // namespace cf

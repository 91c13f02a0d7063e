#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Ref.h"
#include "platform/engine/Engine.h"

namespace cf {

class AudioSource;

/// The audio model: every playing voice with its own clock on unscaled time, the listener's
/// master volume, and the backend that makes the sound. Sources reach it through `Audio()`.
class AudioService : public EngineSystem {
public:
    /// Starts with a `RecordingAudioBackend` until the app gives it a device.
    AudioService();
    ~AudioService() override;
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    /// Replaces the backend (nullptr: a silent one); voices playing on the old one are stopped
    /// there and forgotten.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& Backend() { return *backend_; }

    /// The listener's volume over every source, 0..1.
    float MasterVolume() const { return masterVolume_; }
    /// Clamped to 0..1.
    void SetMasterVolume(float volume);

    /// While paused every voice holds where it is, on the device and on its clock, and no
    /// one-shot starts.
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }

    /// Voices playing now, over all sources.
    std::size_t VoiceCount() const { return voices_.size(); }

    /// Ends the voices that have played out.
    void Update() override;

private:
    friend class AudioSource;

    struct Voice {
        VoiceId id = 0;
        Ref<AudioSource> owner;
        std::shared_ptr<const AudioClip> clip;
        float volumeScale = 1.0f;
        bool oneShot = false;
        bool loop = false;
        /// Seconds into the clip, and the unscaled time it was last brought up to date.
        float position = 0.0f;
        float updatedAt = 0.0f;
    };

    void Start(AudioSource& owner, std::shared_ptr<const AudioClip> clip, float volumeScale,
               bool oneShot);
    /// Stops the source's main voice, and its one-shots too when `oneShotsToo`.
    void StopVoices(const AudioSource& owner, bool oneShotsToo);
    bool IsPlaying(const AudioSource& owner) const;
    /// Passes the source's new volume and pitch on to its voices.
    void Refresh(const AudioSource& owner);

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    VoiceId lastVoice_ = 0;
    float masterVolume_ = 1.0f;
    bool paused_ = false;
};

/// The current engine's audio service, made on first use.
inline AudioService& Audio() {
    return Engine::Current().GetService<AudioService>();
}

}  // namespace cf

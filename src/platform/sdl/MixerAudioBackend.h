#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"

struct Mix_Chunk;

namespace cf {

/// The sound device through SDL_mixer: one mixer channel per voice. A clip is played from its
/// `data` when that holds a WAV file image (a `std::vector<std::uint8_t>`), decoded on first
/// use and kept. Pitch is applied when a voice starts, by resampling to the nearest 1/20
/// step; a pitch change of a voice already playing is not heard. Without a device the backend
/// logs it once and plays nothing.
///
/// The device opens on a thread of its own, which can take a tenth of a second: the window's
/// first frame does not wait for it. Sounds asked for meanwhile wait, and start at the first
/// call or `Poll` after it has opened.
class MixerAudioBackend : public AudioBackend {
public:
    MixerAudioBackend();
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    /// False when the device could not be opened: every call is then silent. Waits for the
    /// device to open.
    bool HasDevice();
    /// Starts the sounds that waited, once the device has opened; the window calls it every
    /// frame.
    void Poll() { Ready(); }

    void StartVoice(VoiceId voice, const AudioClip& clip, const VoiceSettings& settings) override;
    void StopVoice(VoiceId voice) override;
    void SetVoiceVolume(VoiceId voice, float volume) override;
    void SetVoicePitch(VoiceId voice, float pitch) override;
    void SetMasterVolume(float volume) override;
    void SetPaused(bool paused) override;

private:
    struct Chunk {
        // Keeps the decoded sound's source alive, so its address stays a unique key.
        std::shared_ptr<void> source;
        Mix_Chunk* chunk = nullptr;
        // Samples of a resampled chunk; SDL_mixer does not own them.
        std::vector<std::uint8_t> samples;
    };
    struct Voice {
        int channel = -1;
        float volume = 1.0f;
    };

    /// Opens the device; runs on `opener_`.
    void Open();
    /// Waits until the device has opened or failed to.
    void AwaitDevice();
    /// Whether the opener has finished; the first time it has, tells what went wrong and
    /// plays what waited.
    bool Ready();
    void Settle();
    void StartVoiceNow(VoiceId voice, const AudioClip& clip, const VoiceSettings& settings);
    /// The clip's chunk at the pitch step, made on first use; nullptr when it cannot play.
    Mix_Chunk* ChunkFor(const AudioClip& clip, int pitchStep);
    Mix_Chunk* Resampled(Mix_Chunk& base, int pitchStep, Chunk& into) const;
    /// A free channel, adding channels while under the limit; -1 when none.
    int PlayOnChannel(Mix_Chunk& chunk, bool loop);
    void ApplyVolume(const Voice& voice) const;
    bool Owns(VoiceId voice, const Voice& v) const;

    bool open_ = false;
    bool reportedNoChannel_ = false;
    float masterVolume_ = 1.0f;
    int deviceFormat_ = 0;
    int deviceChannels_ = 0;
    std::map<std::pair<const void*, int>, Chunk> chunks_;
    std::map<VoiceId, Voice> voices_;
    // Which voice last started on each mixer channel: a channel that finished by itself may
    // already play another voice when the model stops the old one.
    std::vector<VoiceId> channelOwner_;
    std::set<std::string> reportedClips_;
    std::string openProblem_;
    struct Waiting {
        VoiceId voice = 0;
        AudioClip clip;
        VoiceSettings settings;
    };
    std::vector<Waiting> waiting_;
    std::optional<bool> pausedWhileOpening_;
    std::atomic<bool> opened_{false};
    // Last, so it starts once every other member is made.
    std::thread opener_;
};

}  // namespace cf

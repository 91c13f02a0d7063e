#include "platform/sdl/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace cf {
namespace {

constexpr int kFrequency = 44100;
constexpr int kInitialChannels = 16;
constexpr int kMaxChannels = 64;
// Pitch is resampled in steps of 1/kPitchSteps; kPitchSteps itself is the recorded pitch.
constexpr int kPitchSteps = 20;

}  // namespace

MixerAudioBackend::MixerAudioBackend()
    : opener_([this] {
          Open();
          // SDL keeps the thread's error text in storage of its own, freed only on request.
          SDL_TLSCleanup();
          opened_.store(true, std::memory_order_release);
      }) {}

void MixerAudioBackend::Open() {
    // The log is the main thread's: what went wrong is told once the device is awaited.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        openProblem_ =
            std::string("audio: no sound device (") + SDL_GetError() + "), playing silently";
        return;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, 1024) != 0) {
        openProblem_ = std::string("audio: the sound device does not open (") + Mix_GetError() +
                       "), playing silently";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    deviceFormat_ = format;
    deviceChannels_ = channels;
    channelOwner_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
    open_ = true;
}

void MixerAudioBackend::AwaitDevice() {
    if (opener_.joinable()) {
        opener_.join();
        Settle();
    }
}

bool MixerAudioBackend::Ready() {
    if (!opener_.joinable()) {
        return true;
    }
    if (!opened_.load(std::memory_order_acquire)) {
        return false;
    }
    opener_.join();
    Settle();
    return true;
}

void MixerAudioBackend::Settle() {
    if (!openProblem_.empty()) {
        LogInfo(openProblem_);
    }
    for (const Waiting& w : waiting_) {
        StartVoiceNow(w.voice, w.clip, w.settings);
    }
    waiting_.clear();
    if (const std::optional<bool> paused = std::exchange(pausedWhileOpening_, std::nullopt)) {
        SetPaused(*paused);
    }
}

bool MixerAudioBackend::HasDevice() {
    AwaitDevice();
    return open_;
}

MixerAudioBackend::~MixerAudioBackend() {
    AwaitDevice();
    if (!open_) {
        return;
    }
    Mix_HaltChannel(-1);
    for (auto& [key, chunk] : chunks_) {
        if (chunk.chunk != nullptr) {
            Mix_FreeChunk(chunk.chunk);
        }
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Chunks are cached by data address and pitch step, so clips sharing data share chunks. Failures
// are cached too, as null chunks: a clip that does not decode is tried and logged once, not at
// every start.
Mix_Chunk* MixerAudioBackend::ChunkFor(const AudioClip& clip, int pitchStep) {
    const void* id = clip.Data().get();
    if (id == nullptr) {
        if (reportedClips_.insert(clip.name).second) {
            LogError("audio: clip '" + clip.name + "' has no sound data; it plays silently");
        }
        return nullptr;
    }
    if (auto it = chunks_.find({id, pitchStep}); it != chunks_.end()) {
        return it->second.chunk;
    }
    auto base = chunks_.find({id, kPitchSteps});
    if (base == chunks_.end()) {
        const auto* wav = static_cast<const std::vector<std::uint8_t>*>(id);
        SDL_RWops* in = SDL_RWFromConstMem(wav->data(), static_cast<int>(wav->size()));
        Chunk decoded{clip.Data(), Mix_LoadWAV_RW(in, 1), {}};
        if (decoded.chunk == nullptr) {
            LogError("audio: clip '" + clip.name + "' does not decode as WAV (" + Mix_GetError() +
                     "); it plays silently");
        }
        base = chunks_.emplace(std::make_pair(id, kPitchSteps), std::move(decoded)).first;
    }
    if (pitchStep == kPitchSteps || base->second.chunk == nullptr) {
        return base->second.chunk;
    }
    // Adding to a std::map leaves `base` valid. The entry is created first so that the new samples
    // are stored in their final place.
    Chunk& shifted = chunks_[{id, pitchStep}];
    shifted.source = clip.Data();
    shifted.chunk = Resampled(*base->second.chunk, pitchStep, shifted);
    return shifted.chunk;
}

// Resamples by linear interpolation, reading the recording `ratio` frames further for each output
// frame. Pitch and length change together: step 40 is ratio 2, so 44100 frames become 22050, an
// octave higher.
Mix_Chunk* MixerAudioBackend::Resampled(Mix_Chunk& base, int pitchStep, Chunk& into) const {
    // Only the game's own device format is resampled; any other plays at its recorded pitch.
    if (deviceFormat_ != AUDIO_S16SYS || deviceChannels_ <= 0) {
        return nullptr;
    }
    const auto channels = static_cast<std::size_t>(deviceChannels_);
    const std::size_t frames = base.alen / (2 * channels);
    if (frames < 2) {
        return nullptr;
    }
    std::vector<Sint16> in(frames * channels);
    std::memcpy(in.data(), base.abuf, in.size() * sizeof(Sint16));
    const double ratio = static_cast<double>(pitchStep) / kPitchSteps;
    const auto outFrames = static_cast<std::size_t>(static_cast<double>(frames - 1) / ratio) + 1;
    std::vector<Sint16> out(outFrames * channels);
    for (std::size_t f = 0; f < outFrames; ++f) {
        const double at = static_cast<double>(f) * ratio;
        // Keeps i + 1 inside the input at the very end. With 5 frames at ratio 0.5, the ninth
        // output frame is at 4, so i is 3 and w is 1, which yields the last frame exactly.
        const auto i = std::min(static_cast<std::size_t>(at), frames - 2);
        const double w = at - static_cast<double>(i);
        for (std::size_t c = 0; c < channels; ++c) {
            const double a = in[i * channels + c];
            const double b = in[(i + 1) * channels + c];
            out[f * channels + c] = static_cast<Sint16>(std::lround(a + (b - a) * w));
        }
    }
    into.samples.resize(out.size() * sizeof(Sint16));
    std::memcpy(into.samples.data(), out.data(), into.samples.size());
    // The chunk points into `samples` without copying, so that vector must not be resized or freed
    // while the chunk is in use.
    return Mix_QuickLoad_RAW(into.samples.data(), static_cast<Uint32>(into.samples.size()));
}

int MixerAudioBackend::PlayOnChannel(Mix_Chunk& chunk, bool loop) {
    int channel = Mix_GroupAvailable(-1);
    // Channels double from 16 up to 64, and `channelOwner_` grows with them so every channel
    // number remains a valid index.
    if (channel < 0 && channelOwner_.size() < static_cast<std::size_t>(kMaxChannels)) {
        const int count = Mix_AllocateChannels(
            std::min(kMaxChannels, static_cast<int>(channelOwner_.size()) * 2));
        channelOwner_.resize(static_cast<std::size_t>(count), 0);
        channel = Mix_GroupAvailable(-1);
    }
    if (channel < 0) {
        return -1;
    }
    // Silent until the caller sets the voice's volume, so the start never blips.
    Mix_Volume(channel, 0);
    return Mix_PlayChannel(channel, &chunk, loop ? -1 : 0);
}

void MixerAudioBackend::StartVoice(VoiceId voice, const AudioClip& clip,
                                   const VoiceSettings& settings) {
    if (!Ready()) {
        // Made now, so the copy that waits shares the clip's sound.
        clip.Data();
        waiting_.push_back({voice, clip, settings});
        return;
    }
    StartVoiceNow(voice, clip, settings);
}

void MixerAudioBackend::StartVoiceNow(VoiceId voice, const AudioClip& clip,
                                      const VoiceSettings& settings) {
    if (!open_) {
        return;
    }
    const int step =
        std::clamp(static_cast<int>(std::lround(settings.pitch * kPitchSteps)), 1, 3 * kPitchSteps);
    Mix_Chunk* chunk = ChunkFor(clip, step);
    if (chunk == nullptr && step != kPitchSteps) {
        chunk = ChunkFor(clip, kPitchSteps);
    }
    if (chunk == nullptr) {
        return;
    }
    const int channel = PlayOnChannel(*chunk, settings.loop);
    if (channel < 0) {
        if (!reportedNoChannel_) {
            reportedNoChannel_ = true;
            LogInfo("audio: all " + std::to_string(channelOwner_.size()) +
                    " mixer channels are busy; further sounds are dropped while they are");
        }
        return;
    }
    channelOwner_[static_cast<std::size_t>(channel)] = voice;
    const Voice& v = voices_[voice] = {channel, settings.volume};
    ApplyVolume(v);
}

// A voice that ended by itself keeps its entry in `voices_` until it is stopped. Without this
// check, stopping it or changing its volume would hit the voice that has since taken its channel.
bool MixerAudioBackend::Owns(VoiceId voice, const Voice& v) const {
    return v.channel >= 0 && channelOwner_[static_cast<std::size_t>(v.channel)] == voice;
}

void MixerAudioBackend::StopVoice(VoiceId voice) {
    if (!Ready()) {
        std::erase_if(waiting_, [voice](const Waiting& w) { return w.voice == voice; });
        return;
    }
    auto it = voices_.find(voice);
    if (it == voices_.end()) {
        return;
    }
    if (Owns(voice, it->second)) {
        Mix_HaltChannel(it->second.channel);
        channelOwner_[static_cast<std::size_t>(it->second.channel)] = 0;
    }
    voices_.erase(it);
}

void MixerAudioBackend::SetVoiceVolume(VoiceId voice, float volume) {
    if (!Ready()) {
        for (Waiting& w : waiting_) {
            if (w.voice == voice) {
                w.settings.volume = volume;
            }
        }
        return;
    }
    auto it = voices_.find(voice);
    if (it == voices_.end()) {
        return;
    }
    it->second.volume = volume;
    if (Owns(voice, it->second)) {
        ApplyVolume(it->second);
    }
}

void MixerAudioBackend::SetVoicePitch(VoiceId /*voice*/, float /*pitch*/) {
    // SDL_mixer cannot bend a playing channel; the pitch counts from the voice's next start.
}

void MixerAudioBackend::SetMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    for (const auto& [id, v] : voices_) {
        if (Owns(id, v)) {
            ApplyVolume(v);
        }
    }
}

void MixerAudioBackend::SetPaused(bool paused) {
    if (!Ready()) {
        pausedWhileOpening_ = paused;
        return;
    }
    if (!open_) {
        return;
    }
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

// Only the product is clamped, so a voice volume above 1 can offset a low master: 1.5 * 0.5 gives
// 0.75, which is 96 of 128.
void MixerAudioBackend::ApplyVolume(const Voice& voice) const {
    const float level = std::clamp(voice.volume * masterVolume_, 0.0f, 1.0f);
    Mix_Volume(voice.channel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

}  // namespace cf

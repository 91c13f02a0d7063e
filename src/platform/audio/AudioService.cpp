#include "platform/audio/AudioService.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioBackend.h"

namespace cf {
namespace {

float Now() {
    return Engine::Current().GetTime().UnscaledTime();
}

}  // namespace

AudioService::AudioService() : backend_(std::make_unique<RecordingAudioBackend>()) {}

AudioService::~AudioService() = default;

void AudioService::SetBackend(std::unique_ptr<AudioBackend> backend) {
    for (const Voice& v : voices_) {
        backend_->StopVoice(v.id);
    }
    voices_.clear();
    backend_ = backend != nullptr ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
    backend_->SetMasterVolume(masterVolume_);
    backend_->SetPaused(paused_);
}

void AudioService::SetPaused(bool paused) {
    if (paused == paused_) {
        return;
    }
    if (paused) {
        Update();  // the clocks up to the moment the sound stops
    } else {
        const float now = Now();
        for (Voice& v : voices_) {
            v.updatedAt = now;
        }
    }
    paused_ = paused;
    backend_->SetPaused(paused);
}

void AudioService::SetMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->SetMasterVolume(masterVolume_);
}

void AudioService::Start(AudioSource& owner, std::shared_ptr<const AudioClip> clip,
                         float volumeScale, bool oneShot) {
    if (paused_ && oneShot) {
        return;
    }
    Voice v;
    v.id = ++lastVoice_;
    v.owner = &owner;
    v.clip = std::move(clip);
    v.volumeScale = volumeScale;
    v.oneShot = oneShot;
    v.loop = !oneShot && owner.Loop();
    v.updatedAt = Now();
    backend_->StartVoice(v.id, *v.clip, {owner.VoiceVolume(volumeScale), owner.Pitch(), v.loop});
    voices_.push_back(std::move(v));
    if (paused_) {
        backend_->SetPaused(true);
    }
}

void AudioService::StopVoices(const AudioSource& owner, bool oneShotsToo) {
    std::erase_if(voices_, [&](const Voice& v) {
        if (v.owner.Id() == owner.Id() && (oneShotsToo || !v.oneShot)) {
            backend_->StopVoice(v.id);
            return true;
        }
        return false;
    });
}

bool AudioService::IsPlaying(const AudioSource& owner) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&owner](const Voice& v) { return v.owner.Id() == owner.Id(); });
}

void AudioService::Refresh(const AudioSource& owner) {
    for (const Voice& v : voices_) {
        if (v.owner.Id() == owner.Id()) {
            backend_->SetVoiceVolume(v.id, owner.VoiceVolume(v.volumeScale));
            backend_->SetVoicePitch(v.id, owner.Pitch());
        }
    }
}

void AudioService::Update() {
    if (paused_) {
        return;
    }
    const float now = Now();
    std::erase_if(voices_, [&](Voice& v) {
        const AudioSource* owner = v.owner.Get();
        bool ended = owner == nullptr;
        if (!ended) {
            // A voice started this frame was brought up to date when it started: it gets no
            // time until the next frame, so a 1 s clip lasts 1 s of frames.
            v.position += (now - v.updatedAt) * owner->Pitch();
            v.updatedAt = now;
            if (v.position >= v.clip->length) {
                if (v.loop && v.clip->length > 0.0f) {
                    v.position = std::fmod(v.position, v.clip->length);
                } else if (!v.loop) {
                    ended = true;
                }
            }
        }
        if (ended) {
            backend_->StopVoice(v.id);
        }
        return ended;
    });
}

}  // namespace cf

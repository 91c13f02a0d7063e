/*
 * Holds a source's settings and turns its calls into voices of the audio service. Setters store
 * the new value first and then call Refresh, which reads it back from the source for each of its
 * voices.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioService.h"
#include "platform/core/Log.h"

namespace cf {

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the same clip again leaves the main voice playing.
    if (clip == clip_) {
        return;
    }
    Audio().StopVoices(*this, false);
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    Audio().Refresh(*this);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::clamp(pitch, 0.0f, 3.0f);
    Audio().Refresh(*this);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    Audio().Refresh(*this);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled() || clip_ == nullptr) {
        return;
    }
    AudioService& audio = Audio();
    // Passing false spares the one-shots, so only the main voice restarts.
    audio.StopVoices(*this, false);
    audio.Start(*this, clip_, 1.0f, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (clip == nullptr) {
        LogError("AudioSource on '" + Name() + "': PlayOneShot was given no clip");
        return;
    }
    if (!IsActiveAndEnabled()) {
        return;
    }
    // A negative scale becomes 0, but there is no upper limit: 1.5 on a source at volume 1 asks
    // for 1.5.
    Audio().Start(*this, std::move(clip), std::max(volumeScale, 0.0f), true);
}

void AudioSource::Stop() {
    Audio().StopVoices(*this, true);
}

bool AudioSource::IsPlaying() const {
    return Audio().IsPlaying(*this);
}

}  // namespace cf

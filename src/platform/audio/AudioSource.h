#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

namespace cf {

/// Plays clips from a scene object. One main clip (`Play`, which restarts it) plus any number
/// of overlapping one-shots. Sound runs on real time: pausing the game does not hold it back.
/// A source that is disabled or on an inactive object plays nothing, and disabling one stops
/// what it plays.
class AudioSource : public Component {
public:
    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    /// Stops the main clip if it was playing; the one-shots go on.
    void SetClip(std::shared_ptr<const AudioClip> clip);

    float Volume() const { return volume_; }
    /// Clamped to 0..1; applies to what is playing now.
    void SetVolume(float volume);
    float Pitch() const { return pitch_; }
    /// Clamped to 0..3; applies to what is playing now.
    void SetPitch(float pitch);
    bool Loop() const { return loop_; }
    /// Whether the main clip starts over when it ends; read by the next `Play`.
    void SetLoop(bool loop) { loop_ = loop; }
    bool Mute() const { return mute_; }
    /// A muted source goes on playing, silently.
    void SetMute(bool mute);

    /// Starts the main clip from its beginning, cutting off the previous play of it.
    void Play();
    /// Starts `clip` once over whatever plays, at the source's volume times `volumeScale`.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    /// Stops the main clip and every one-shot.
    void Stop();
    /// Whether the main clip or a one-shot is still playing.
    bool IsPlaying() const;

    /// Volume a voice of this source gets, with the mute and a one-shot's scale applied.
    float VoiceVolume(float volumeScale) const { return mute_ ? 0.0f : volume_ * volumeScale; }

protected:
    void OnDisable() override { Stop(); }

private:
    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
};

}  // namespace cf

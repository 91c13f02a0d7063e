#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/SceneSingleton.h"
#include "feedback/AudioManagerSettings.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace cf {

class AudioSource;
class AudioSourceWrapper;

/// Plays every sound of the game: effects looked up by tag, either at once or through a queue
/// that spaces them on unscaled time and holds no tag twice; the looping music once loading is
/// over, at a volume that follows the music setting; and the cube click.
class AudioManager : public Component, public SceneSingleton<AudioManager> {
public:
    explicit AudioManager(AudioManagerSettings settings = {});

    /// Authored: plays the effects as one-shots.
    void SetSource(AudioSource* source);
    AudioSource* Source() const;
    /// Authored: what `DoBlockClick` plays.
    void SetBlockClickWrapper(AudioSourceWrapper* wrapper);
    AudioSourceWrapper* BlockClickWrapper() const;

    const AudioManagerSettings& Settings() const { return settings_; }
    const std::shared_ptr<const AudioClip>& CurrentMusicClip() const { return currentMusicClip_; }
    /// Made at creation on the manager's own object.
    AudioSource* MusicSource() const;
    const std::deque<std::string>& AudioQueue() const { return audioQueue_; }
    /// Unscaled time of the latest sound effect; -1 before the first.
    float LastAudioTime() const { return lastAudioTime_; }
    bool HasGameStarted() const { return hasGameStarted_; }

    /// A tag waits in the queue and the latest effect is more than the spacing ago.
    bool CanPlaySFX() const;
    /// Queues the tag unless effects are off or it is already waiting; may play at once.
    void AddSoundToQueue(const std::string& tag);
    /// Plays the tag's clip now, past the queue and its spacing, when effects are on.
    void PlaySoundNow(const std::string& tag);
    /// Takes the first waiting tag, if any, and plays it now.
    void PlayNextSoundInQueue();
    /// Plays the cube click.
    void DoBlockClick();
    /// The music's volume: the default when on, 0 when off; the music goes on either way.
    void SetMusicOnStatus(bool status);
    /// Makes `clip` the music, restarting it from the beginning once the game has started.
    /// The current clip again changes nothing unless `overrideSameClipEnforcement`.
    void PlayMusic(std::shared_ptr<const AudioClip> clip, bool overrideSameClipEnforcement);

    /// What the sound managers of the current engine have started recently, for the state dump.
    static std::vector<std::string> SoundsStarted();
    static int BlockClicksPlayed();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    /// Music and sounds hold while the window or page is away, as the game does.
    void OnApplicationFocus(bool focused) override;

private:
    /// Waits for the boot's loader to go, then starts the music and follows its setting.
    Routine StartUp();
    const AudioClipDetails* FindClip(const std::string& tag) const;

    AudioManagerSettings settings_;
    Ref<AudioSource> source_;
    Ref<AudioSourceWrapper> blockClickWrapper_;
    std::shared_ptr<const AudioClip> currentMusicClip_;
    Ref<AudioSource> musicSource_;
    std::deque<std::string> audioQueue_;
    float lastAudioTime_ = -1.0f;
    bool hasGameStarted_ = false;
    bool registered_ = false;
};

}  // namespace cf

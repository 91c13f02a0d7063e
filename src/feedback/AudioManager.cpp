#include "feedback/AudioManager.h"

#include <algorithm>
#include <utility>

#include "core/SceneLoadManager.h"
#include "core/WorldGameSettingsHandler.h"
#include "feedback/AudioSourceWrapper.h"
#include "feedback/FeedbackHistory.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

namespace cf {
namespace {

// Unscaled, so the queue keeps draining while game time is slowed or stopped.
float Now() {
    return Engine::Current().GetTime().UnscaledTime();
}

}  // namespace

AudioManager::AudioManager(AudioManagerSettings settings)
    : settings_(std::move(settings)), currentMusicClip_(settings_.currentMusicClip) {}

void AudioManager::SetSource(AudioSource* source) {
    source_ = source;
}
AudioSource* AudioManager::Source() const {
    return source_.Get();
}
void AudioManager::SetBlockClickWrapper(AudioSourceWrapper* wrapper) {
    blockClickWrapper_ = wrapper;
}
AudioSourceWrapper* AudioManager::BlockClickWrapper() const {
    return blockClickWrapper_.Get();
}
AudioSource* AudioManager::MusicSource() const {
    return musicSource_.Get();
}

void AudioManager::OnCreate() {
    // Remembered because OnStart and OnUpdate must also do nothing in an instance that failed to
    // register.
    registered_ = RegisterSingleton();
    if (!registered_) {
        return;
    }
    musicSource_ = &GetGameObject().AddComponent<AudioSource>();
}

void AudioManager::OnStart() {
    if (registered_) {
        StartRoutine(StartUp());
    }
}

void AudioManager::OnApplicationFocus(bool focused) {
    Audio().SetPaused(!focused);
}

void AudioManager::OnUpdate() {
    if (registered_ && CanPlaySFX()) {
        PlayNextSoundInQueue();
    }
}

Routine AudioManager::StartUp() {
    // The loader goes with the boot scene, once the level scene has taken over.
    while (SceneLoadManager::Instance() != nullptr) {
        co_await WaitNextFrame{};
    }
    // Leaving here keeps hasGameStarted_ false, so later PlayMusic calls only store their clip and
    // the music setting is not followed.
    if (!settings_.playMusic) {
        co_return;
    }
    // Must be set before PlayMusic, which otherwise returns without starting anything. The
    // override is needed too, as the clip passed is already the current one.
    hasGameStarted_ = true;
    if (currentMusicClip_ != nullptr) {
        PlayMusic(currentMusicClip_, true);
    }
    Keep(WorldGameSettingsHandler::OnMusicEnabledStatusChanged().Subscribe(
        [this](bool status) { SetMusicOnStatus(status); }));
    // The subscription reports later changes only, so the present setting is applied once by hand.
    SetMusicOnStatus(WorldGameSettingsHandler::IsMusicEnabled());
}

bool AudioManager::CanPlaySFX() const {
    // The initial -1 lets a first sound through at time 0 with a spacing of 0.1, since 0 - (-1) =
    // 1.
    return !audioQueue_.empty() && Now() - lastAudioTime_ > settings_.soundSpacing;
}

void AudioManager::AddSoundToQueue(const std::string& tag) {
    if (!WorldGameSettingsHandler::IsSFXEnabled()) {
        return;
    }
    // A tag leaves the queue before it plays. Of three quick requests for one playable tag on an
    // idle queue, the first plays, the second waits and the third is dropped.
    if (std::find(audioQueue_.begin(), audioQueue_.end(), tag) == audioQueue_.end()) {
        audioQueue_.push_back(tag);
    }
    // This plays the front of the queue, which may be an older tag than the one just added.
    if (CanPlaySFX()) {
        PlayNextSoundInQueue();
    }
}

const AudioClipDetails* AudioManager::FindClip(const std::string& tag) const {
    auto it = std::find_if(settings_.allClips.begin(), settings_.allClips.end(),
                           [&tag](const AudioClipDetails& d) { return d.tag == tag; });
    return it != settings_.allClips.end() ? &*it : nullptr;
}

void AudioManager::PlaySoundNow(const std::string& tag) {
    // Checked again because effects may have been switched off while the tag waited; it is then
    // discarded when its turn comes.
    if (!WorldGameSettingsHandler::IsSFXEnabled()) {
        return;
    }
    const AudioClipDetails* details = FindClip(tag);
    // Returning before the time stamp means a tag without a clip does not delay the next queued
    // sound.
    if (details == nullptr || details->clip == nullptr) {
        return;
    }
    AudioSource* source = source_.Get();
    if (source == nullptr) {
        LogError("AudioManager '" + GetGameObject().Name() + "': no effects source to play '" +
                 tag + "' on");
        return;
    }
    source->PlayOneShot(details->clip);
    lastAudioTime_ = Now();
    PlayedFeedback().sounds.Push(tag);
}

void AudioManager::PlayNextSoundInQueue() {
    if (audioQueue_.empty()) {
        return;
    }
    // Moved into a local because pop_front destroys the element, while PlaySoundNow takes its tag
    // by reference.
    const std::string tag = std::move(audioQueue_.front());
    audioQueue_.pop_front();
    PlaySoundNow(tag);
}

void AudioManager::DoBlockClick() {
    AudioSourceWrapper* wrapper = blockClickWrapper_.Get();
    // The wrapper returns false when its source is missing or disabled, so only clicks really
    // started are counted.
    if (wrapper != nullptr && wrapper->Play()) {
        ++PlayedFeedback().clicks;
    }
}

void AudioManager::SetMusicOnStatus(bool status) {
    if (AudioSource* music = musicSource_.Get()) {
        music->SetVolume(status ? settings_.musicVolumeDefault : 0.0f);
    }
}

void AudioManager::PlayMusic(std::shared_ptr<const AudioClip> clip,
                             bool overrideSameClipEnforcement) {
    if (clip == currentMusicClip_ && !overrideSameClipEnforcement) {
        return;
    }
    // Stored before the check below, so a clip chosen during loading is the one StartUp plays.
    currentMusicClip_ = std::move(clip);
    AudioSource* music = musicSource_.Get();
    if (!hasGameStarted_ || music == nullptr) {
        return;
    }
    music->SetClip(currentMusicClip_);
    music->SetLoop(true);
    music->Play();
}

std::vector<std::string> AudioManager::SoundsStarted() {
    return PlayedFeedback().sounds.Recent();
}

int AudioManager::BlockClicksPlayed() {
    return PlayedFeedback().clicks;
}

}  // namespace cf

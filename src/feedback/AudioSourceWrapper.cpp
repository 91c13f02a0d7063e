#include "feedback/AudioSourceWrapper.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "core/ProcessState.h"
#include "core/WorldGameSettingsHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"

namespace cf {
namespace {

// Both ends included: the top is nudged up by one float step and the draw clamped back.
float DrawBetween(float a, float b) {
    const auto [lo, hi] = std::minmax(a, b);
    if (lo == hi) {
        return lo;
    }
    std::uniform_real_distribution<float> draw(
        lo, std::nextafter(hi, std::numeric_limits<float>::infinity()));
    return std::min(draw(Process().random), hi);
}

}  // namespace

void AudioSourceWrapper::OnCreate() {
    cf::AudioSource* source = GetGameObject().GetComponent<cf::AudioSource>();
    audioSource_ = Ref<cf::AudioSource>(source);
    if (source != nullptr) {
        source->SetEnabled(false);
    }
}

cf::AudioSource* AudioSourceWrapper::AudioSource() const {
    return audioSource_.Get();
}

bool AudioSourceWrapper::Play() {
    cf::AudioSource* source = audioSource_.Get();
    if (source == nullptr) {
        return false;
    }
    if (settings_.randomizePitch) {
        const float pitch = DrawBetween(settings_.pitchRange.x, settings_.pitchRange.y);
        // Switched off by the volume setting, the source has no voice to retune or cut off.
        // The pitch is drawn all the same: the draw is from the game's shared random sequence,
        // so a seeded run must not depend on the volume.
        if (source->Enabled()) {
            source->SetPitch(pitch);
        }
    }
    if (!source->Enabled()) {
        return false;
    }
    if (settings_.doOverwriteSound) {
        source->Stop();
    }
    source->Play();
    return true;
}

void AudioSourceWrapper::OnEnabledStatusChanged(bool status) {
    if (cf::AudioSource* source = audioSource_.Get()) {
        source->SetEnabled(status);
    }
}

Event<bool>& AudioSourceWrapper::SettingChanged() const {
    return settings_.isMusic ? WorldGameSettingsHandler::OnMusicEnabledStatusChanged()
                             : WorldGameSettingsHandler::OnSFXEnabledStatusChanged();
}

void AudioSourceWrapper::FollowSetting() {
    if (!subscription_.Active()) {
        subscription_ =
            SettingChanged().Subscribe([this](bool status) { OnEnabledStatusChanged(status); });
    }
    OnEnabledStatusChanged(settings_.isMusic ? WorldGameSettingsHandler::IsMusicEnabled()
                                             : WorldGameSettingsHandler::IsSFXEnabled());
    cf::AudioSource* source = audioSource_.Get();
    if (settings_.playOnEnabled && source != nullptr && source->Enabled()) {
        source->Play();
    }
}

}  // namespace cf

#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace cf {

class AudioSource;

/// Authored behaviour of one wrapped audio source.
struct AudioSourceWrapperSettings {
    /// Follows the music setting; otherwise the sound-effects setting.
    bool isMusic = false;
    /// Plays the source whenever the wrapper is enabled.
    bool playOnEnabled = false;
    /// Gives each `Play` a pitch drawn from `pitchRange`.
    bool randomizePitch = false;
    /// Stops the source before each `Play`, so a new play cuts off the previous one.
    bool doOverwriteSound = false;
    /// Lowest (x) and highest (y) pitch, both reachable.
    glm::vec2 pitchRange{1.0f, 1.0f};
};

/// Switches the audio source on its own object on and off with the matching player setting,
/// and plays it with an optional random pitch. A switched-off source plays nothing.
class AudioSourceWrapper : public Component {
public:
    explicit AudioSourceWrapper(AudioSourceWrapperSettings settings = {}) : settings_(settings) {}

    const AudioSourceWrapperSettings& Settings() const { return settings_; }
    /// The source on the same object, found at creation.
    cf::AudioSource* AudioSource() const;

    /// Draws the pitch, stops the source when overwriting, then plays it if it is enabled;
    /// true when it played.
    bool Play();
    /// Listener of the setting's notification: the source's enabled flag becomes `status`.
    void OnEnabledStatusChanged(bool status);

protected:
    void OnCreate() override;
    void OnEnable() override { FollowSetting(); }
    void OnStart() override { FollowSetting(); }
    void OnDisable() override { subscription_.Reset(); }

private:
    Event<bool>& SettingChanged() const;
    /// Listens to the setting, takes its current state, and plays if asked to on enable.
    void FollowSetting();

    AudioSourceWrapperSettings settings_;
    Ref<cf::AudioSource> audioSource_;
    Subscription subscription_;
};

}  // namespace cf

#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Animator.h"
#include "platform/scene/Component.h"

namespace cf {

/// The settings button: opens and closes the settings panel (its animator's bool "Active").
/// The game is paused while the panel is open, when the scene has a game manager. The panel
/// belongs to the screen it was opened on: any change of the game state closes it.
class SettingsToggle : public Component {
public:
    void ToggleSettings();
    bool IsEnabled() const { return isEnabled_; }

    /// The panel's document buttons; they open nothing.
    void OpenTermsOfService() {}
    void OpenPrivacyPolicy() {}

    Animator* Anim() const { return anim_.Get(); }
    void SetAnim(Animator* anim) { anim_ = anim; }

protected:
    void OnStart() override;

private:
    Ref<Animator> anim_;
    bool isEnabled_ = false;
};

}  // namespace cf

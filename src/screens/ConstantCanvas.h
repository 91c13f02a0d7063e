#pragma once

#include <functional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Animator.h"
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "screens/SettingsToggle.h"

namespace cf {

class Coin;

/// The on/off picture pair and the toggle that show one setting.
struct SettingToggleView {
    Toggle* toggle = nullptr;
    Image* onImage = nullptr;
    Image* offImage = nullptr;
};

/// The overlay that stays up while the stacked screens change: the haptic, sound-effect and
/// music toggles with their on and off pictures, the change-colour button and the
/// no-advertisement badge. It is never on the screen stack.
class ConstantCanvas : public Component {
public:
    /// Shows the stored flag: its picture, and the toggle's state without running the
    /// toggle's listeners.
    void RefreshHapticToggle();
    void RefreshVolumeToggle();
    void RefreshMusicToggle();

    /// The toggles' change events: store the setting, then show it.
    void OnHapticToggleChanged(bool status);
    void OnVolumeToggleChanged(bool status);
    void OnMusicToggleChanged(bool status);

    /// Reopens the colour selection (not while an upgrade offer waits for its answer, nor once
    /// the level is won) and closes the settings panel when it does.
    void OnChangeColorPressed();
    /// Opens the world map, while `SetWorldMapAction`'s condition allows it.
    void OnWorldMapPressed();
    /// What the world-map button does, and when it may (it is hidden otherwise).
    void SetWorldMapAction(std::function<void()> open, std::function<bool()> allowed);
    void SetWorldMapButton(Button* button) { worldMapButton_ = button; }
    /// Plays the badge (trigger "Trigger No Ad").
    void TriggerNoAD();

    /// Created empty and never filled.
    const std::vector<Coin*>& AllCurrentlyExistingCoins() const {
        return allCurrentlyExistingCoins_;
    }

    /// Authored references.
    void SetHapticView(const SettingToggleView& view);
    void SetVolumeView(const SettingToggleView& view);
    void SetMusicView(const SettingToggleView& view);
    void SetNoAdAnimation(Animator* animation) { noAdAnimation_ = animation; }
    /// The settings button whose panel the change-colour button closes.
    void SetSettingsToggle(SettingsToggle* toggle) { settingsToggle_ = toggle; }
    Toggle* HapticToggle() const { return hapticToggle_.Get(); }
    Toggle* VolumeToggle() const { return volumeToggle_.Get(); }
    Toggle* MusicToggle() const { return musicToggle_.Get(); }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    static void Show(bool enabled, Toggle* toggle, Image* onImage, Image* offImage);

    Ref<Toggle> hapticToggle_;
    Ref<Image> hapticOnImage_;
    Ref<Image> hapticOffImage_;
    Ref<Toggle> volumeToggle_;
    Ref<Image> volumeOnImage_;
    Ref<Image> volumeOffImage_;
    Ref<Toggle> musicToggle_;
    Ref<Image> musicOnImage_;
    Ref<Image> musicOffImage_;
    Ref<Animator> noAdAnimation_;
    Ref<SettingsToggle> settingsToggle_;
    Ref<Button> worldMapButton_;
    std::function<void()> openWorldMap_;
    std::function<bool()> worldMapAllowed_;
    std::vector<Coin*> allCurrentlyExistingCoins_;
};

}  // namespace cf

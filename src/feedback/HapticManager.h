#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/SceneSingleton.h"
#include "platform/audio/HapticPreset.h"
#include "platform/scene/Component.h"

namespace cf {

class GameObject;

/// The one way to the vibration device: every request honours the player's haptic setting
/// and the manager's own switch. Once the game has loaded it gives every button and toggle
/// under the screen manager a selection tick.
class HapticManager : public Component, public SceneSingleton<HapticManager> {
public:
    /// The manager's switch, process-wide; on at start and set at every settings load.
    /// The root of the level's screens, whose buttons and toggles tick; wired in content.
    static std::function<GameObject*()>& ScreensRoot();

    static bool IsActive();
    static void SetHapticActiveStatus(bool status);

    /// Plays the preset when the switch and the haptic setting are both on. No queue and no
    /// rate limit: every call plays.
    static void PlayHaptic(HapticPreset preset);

    /// Click listener of buttons.
    void OnButtonPressed();
    /// Value-changed listener of toggles; the value does not matter.
    void OnButtonPressed(bool value);

    /// What has been played recently on the current engine, oldest first, for the state dump.
    static std::vector<HapticPreset> HapticsPlayed();
    /// The same, by preset name ("Selection").
    static std::vector<std::string> HapticsPlayedNames();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    /// At every boot, once the level has loaded, listens to its screens' widgets.
    Routine AttachToWidgets();
    void AttachTo(GameObject* screens);

    bool registered_ = false;
};

}  // namespace cf

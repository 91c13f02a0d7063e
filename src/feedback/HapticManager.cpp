/*
 * Gates haptic requests and hooks the level's widgets up to them. A button or toggle event reaches
 * `OnButtonPressed`, which goes through the static `PlayHaptic`; a request that passes both
 * switches is played and then recorded in the engine's history, which the two query methods read.
 * Separately, a routine follows the load flag and subscribes to the widgets once per load.
 * `ScreensRoot` has to be wired before a load completes for that level's widgets to tick.
 */
#include "feedback/HapticManager.h"

#include "core/LoadScreenControl.h"
#include "core/ProcessState.h"
#include "core/WorldGameSettingsHandler.h"
#include "feedback/FeedbackHistory.h"
#include "platform/audio/HapticsService.h"
#include "platform/core/Ref.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

namespace cf {

std::function<GameObject*()>& HapticManager::ScreensRoot() {
    // Empty until someone assigns through the returned reference, so callers test it before
    // calling it.
    static std::function<GameObject*()> root;
    return root;
}

bool HapticManager::IsActive() {
    return Process().settings.hapticsActive;
}

void HapticManager::SetHapticActiveStatus(bool status) {
    Process().settings.hapticsActive = status;
}

void HapticManager::PlayHaptic(HapticPreset preset) {
    if (!IsActive() || !WorldGameSettingsHandler::IsHapticEnabled()) {
        return;
    }
    // Recorded only after both checks, so the history holds no suppressed requests.
    Haptics().Play(preset);
    PlayedFeedback().haptics.Push(preset);
}

void HapticManager::OnButtonPressed() {
    PlayHaptic(HapticPreset::Selection);
}

void HapticManager::OnButtonPressed(bool /*value*/) {
    PlayHaptic(HapticPreset::Selection);
}

void HapticManager::OnCreate() {
    registered_ = RegisterSingleton();
}

void HapticManager::OnStart() {
    // An instance that did not register stays away from the widgets; two attached managers would
    // answer each press twice.
    if (registered_) {
        StartRoutine(AttachToWidgets());
    }
}

Routine HapticManager::AttachToWidgets() {
    // The manager outlives the levels, and every boot brings a level with new screens: their
    // buttons tick too, not only the first level's.
    for (;;) {
        while (!LoadScreenControl::GameLoaded()) {
            co_await WaitEndOfFrame{};
        }
        AttachTo(ScreensRoot() ? ScreensRoot()() : nullptr);
        // Holds until the level unloads. Without this wait the loop would not yield while a level
        // is loaded and would subscribe to the same widgets again on every pass.
        while (LoadScreenControl::GameLoaded()) {
            co_await WaitEndOfFrame{};
        }
    }
}

void HapticManager::AttachTo(GameObject* screens) {
    if (screens == nullptr) {
        return;
    }
    std::vector<Button*> buttons;
    screens->GetComponentsInChildren(buttons, true);
    for (Button* button : buttons) {
        Keep(button->onClick.Subscribe([this] { OnButtonPressed(); }));
    }
    std::vector<Toggle*> toggles;
    screens->GetComponentsInChildren(toggles, true);
    for (Toggle* toggle : toggles) {
        Keep(toggle->onValueChanged.Subscribe([this](bool value) { OnButtonPressed(value); }));
    }
}

std::vector<HapticPreset> HapticManager::HapticsPlayed() {
    return PlayedFeedback().haptics.Recent();
}

std::vector<std::string> HapticManager::HapticsPlayedNames() {
    std::vector<std::string> names;
    for (HapticPreset preset : HapticsPlayed()) {
        names.emplace_back(HapticPresetName(preset));
    }
    return names;
}

}  // namespace cf

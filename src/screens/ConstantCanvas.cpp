#include "screens/ConstantCanvas.h"

#include "platform/scene/GameObject.h"
#include "screens/UICanvasManager.h"
#include "screens/UnlockCanvas.h"

#include "core/GameManager.h"
#include "core/WorldGameSettingsHandler.h"
#include "platform/scene/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"

namespace cf {

void ConstantCanvas::SetHapticView(const SettingToggleView& view) {
    hapticToggle_ = view.toggle;
    hapticOnImage_ = view.onImage;
    hapticOffImage_ = view.offImage;
}

void ConstantCanvas::SetVolumeView(const SettingToggleView& view) {
    volumeToggle_ = view.toggle;
    volumeOnImage_ = view.onImage;
    volumeOffImage_ = view.offImage;
}

void ConstantCanvas::SetMusicView(const SettingToggleView& view) {
    musicToggle_ = view.toggle;
    musicOnImage_ = view.onImage;
    musicOffImage_ = view.offImage;
}

void ConstantCanvas::OnStart() {
    RefreshHapticToggle();
    RefreshVolumeToggle();
    RefreshMusicToggle();
}

void ConstantCanvas::Show(bool enabled, Toggle* toggle, Image* onImage, Image* offImage) {
    if (onImage != nullptr) {
        onImage->SetEnabled(enabled);
    }
    if (offImage != nullptr) {
        offImage->SetEnabled(!enabled);
    }
    // Without notifying: showing a flag must not store it again.
    if (toggle != nullptr) {
        toggle->SetIsOnWithoutNotify(enabled);
    }
}

void ConstantCanvas::RefreshHapticToggle() {
    Show(WorldGameSettingsHandler::IsHapticEnabled(), hapticToggle_.Get(), hapticOnImage_.Get(),
         hapticOffImage_.Get());
}

void ConstantCanvas::RefreshVolumeToggle() {
    Show(WorldGameSettingsHandler::IsSFXEnabled(), volumeToggle_.Get(), volumeOnImage_.Get(),
         volumeOffImage_.Get());
}

void ConstantCanvas::RefreshMusicToggle() {
    Show(WorldGameSettingsHandler::IsMusicEnabled(), musicToggle_.Get(), musicOnImage_.Get(),
         musicOffImage_.Get());
}

void ConstantCanvas::OnHapticToggleChanged(bool status) {
    WorldGameSettingsHandler::SetHapticActivationStatus(status);
    RefreshHapticToggle();
}

void ConstantCanvas::OnVolumeToggleChanged(bool status) {
    WorldGameSettingsHandler::SetVolumeActivationStatus(status);
    RefreshVolumeToggle();
}

void ConstantCanvas::OnMusicToggleChanged(bool status) {
    WorldGameSettingsHandler::SetMusicActivationStatus(status);
    RefreshMusicToggle();
}

void ConstantCanvas::OnChangeColorPressed() {
    // A won level keeps its success screen (the game manager refuses the colour state too),
    // so the button does nothing and the panel stays as it is.
    GameManager* game = GameManager::Instance();
    if (game != nullptr && game->CurrentGameState() == GameState::EndGame) {
        return;
    }
    // An open upgrade offer waits for its answer; the colour screen would clear it from the
    // stack and the player would lose the upgrade.
    if (UICanvasManager* screens = UICanvasManager::Instance()) {
        if (const UnlockCanvas* unlock = screens->GetCanvasOfType<UnlockCanvas>();
            unlock != nullptr && unlock->IsOfferOpen()) {
            return;
        }
    }
    if (game == nullptr) {
        return;
    }
    game->SetGameState(GameState::Color);
    // The colour screen takes over: the panel it was opened from must not stay on top of it.
    if (SettingsToggle* settings = settingsToggle_.Get();
        settings != nullptr && settings->IsEnabled() &&
        game->CurrentGameState() == GameState::Color) {
        settings->ToggleSettings();
    }
}

void ConstantCanvas::SetWorldMapAction(std::function<void()> open, std::function<bool()> allowed) {
    openWorldMap_ = std::move(open);
    worldMapAllowed_ = std::move(allowed);
}

void ConstantCanvas::OnWorldMapPressed() {
    if (openWorldMap_ && worldMapAllowed_ && worldMapAllowed_()) {
        openWorldMap_();
    }
}

void ConstantCanvas::OnUpdate() {
    if (Button* button = worldMapButton_.Get()) {
        const bool allowed = openWorldMap_ && worldMapAllowed_ && worldMapAllowed_();
        if (button->GetGameObject().ActiveSelf() != allowed) {
            button->GetGameObject().SetActive(allowed);
        }
    }
}

void ConstantCanvas::TriggerNoAD() {
    if (Animator* badge = noAdAnimation_.Get()) {
        badge->SetTrigger("Trigger No Ad");
    }
}

}  // namespace cf

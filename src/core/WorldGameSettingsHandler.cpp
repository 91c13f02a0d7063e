#include "core/WorldGameSettingsHandler.h"

#include <string_view>

#include "core/ProcessState.h"
#include "platform/AudioService.h"
#include "platform/Engine.h"

namespace cf {
namespace {

constexpr std::string_view kVolumeKey = "VolumeEnabled";
constexpr std::string_view kMusicKey = "MusicEnabled";
constexpr std::string_view kMovementKey = "MovementEnabled";
constexpr std::string_view kHapticKey = "HapticEnabled";

SettingsFlags& Flags() {
    return Process().settings;
}

// Absent means on; any value but 1 means off.
bool ReadSetting(std::string_view key) {
    return Engine::Current().Settings().GetInt(key, 1) == 1;
}

void Store(std::string_view key, bool status) {
    Engine::Current().Settings().SetInt(key, status ? 1 : 0);
}

}  // namespace

void WorldGameSettingsHandler::Initialize() {
    SettingsFlags& flags = Flags();
    flags.currentLanguage = DeviceLanguage();
    flags.isSFXEnabled = ReadSetting(kVolumeKey);
    flags.isMusicEnabled = ReadSetting(kMusicKey);
    flags.isMovementEnabled = ReadSetting(kMovementKey);
    // Either kind of sound keeps the listener on; each is silenced at its own sources.
    Audio().SetMasterVolume(flags.isMusicEnabled || flags.isSFXEnabled ? 1.0f : 0.0f);
    const bool haptics = ReadSetting(kHapticKey);
    flags.hapticsActive = haptics;
    flags.isHapticEnabled = haptics;
}

void WorldGameSettingsHandler::SetVolumeActivationStatus(bool status) {
    Store(kVolumeKey, status);
    Flags().onSFXEnabledStatusChanged.Raise(status);
    Initialize();
}

void WorldGameSettingsHandler::SetMusicActivationStatus(bool status) {
    Store(kMusicKey, status);
    Flags().onMusicEnabledStatusChanged.Raise(status);
    Initialize();
}

void WorldGameSettingsHandler::SetMovementActivationStatus(bool status) {
    Store(kMovementKey, status);
    Flags().onMovementEnabledStatusChanged.Raise(status);
    Initialize();
}

void WorldGameSettingsHandler::SetHapticActivationStatus(bool status) {
    Store(kHapticKey, status);
    Initialize();
}

bool WorldGameSettingsHandler::IsSFXEnabled() {
    return Flags().isSFXEnabled;
}
void WorldGameSettingsHandler::SetIsSFXEnabled(bool enabled) {
    Flags().isSFXEnabled = enabled;
}
bool WorldGameSettingsHandler::IsMusicEnabled() {
    return Flags().isMusicEnabled;
}
void WorldGameSettingsHandler::SetIsMusicEnabled(bool enabled) {
    Flags().isMusicEnabled = enabled;
}
bool WorldGameSettingsHandler::IsMovementEnabled() {
    return Flags().isMovementEnabled;
}
void WorldGameSettingsHandler::SetIsMovementEnabled(bool enabled) {
    Flags().isMovementEnabled = enabled;
}
bool WorldGameSettingsHandler::IsHapticEnabled() {
    return Flags().isHapticEnabled;
}
void WorldGameSettingsHandler::SetIsHapticEnabled(bool enabled) {
    Flags().isHapticEnabled = enabled;
}
SystemLanguage WorldGameSettingsHandler::CurrentLanguage() {
    return Flags().currentLanguage;
}

Event<bool>& WorldGameSettingsHandler::OnSFXEnabledStatusChanged() {
    return Flags().onSFXEnabledStatusChanged;
}
Event<bool>& WorldGameSettingsHandler::OnMusicEnabledStatusChanged() {
    return Flags().onMusicEnabledStatusChanged;
}
Event<bool>& WorldGameSettingsHandler::OnMovementEnabledStatusChanged() {
    return Flags().onMovementEnabledStatusChanged;
}

}  // namespace cf

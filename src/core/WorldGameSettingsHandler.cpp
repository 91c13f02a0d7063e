#include "core/WorldGameSettingsHandler.h"

#include <string_view>

#include "core/ProcessState.h"
#include "core/SettingsKeys.h"
#include "platform/audio/AudioService.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderRegistry.h"

namespace cf {
namespace {

SettingsFlags& Flags() {
    return Process().settings;
}

// Absent means on.
bool ReadSetting(std::string_view key) {
    return ReadStoredFlag(Engine::Current().Settings(), key, true);
}

void Store(std::string_view key, bool status) {
    WriteStoredFlag(Engine::Current().Settings(), key, status);
}

}  // namespace

void WorldGameSettingsHandler::Initialize() {
    SettingsFlags& flags = Flags();
    flags.currentLanguage = DeviceLanguage();
    flags.isSFXEnabled = ReadSetting(keys::kVolumeEnabled);
    flags.isMusicEnabled = ReadSetting(keys::kMusicEnabled);
    flags.isMovementEnabled = ReadSetting(keys::kMovementEnabled);
    // Either kind of sound keeps the listener on; each is silenced at its own sources.
    Audio().SetMasterVolume(flags.isMusicEnabled || flags.isSFXEnabled ? 1.0f : 0.0f);
    const bool haptics = ReadSetting(keys::kHapticEnabled);
    flags.hapticsActive = haptics;
    flags.isHapticEnabled = haptics;
    flags.isPatternsEnabled = ReadStoredFlag(Engine::Current().Settings(), keys::kPatterns, false);
    Engine::Current().Renderers().SetSymbolsShown(flags.isPatternsEnabled);
}

// The store must be written before Initialize runs, or the reload would bring the old value back.
void WorldGameSettingsHandler::SetVolumeActivationStatus(bool status) {
    Store(keys::kVolumeEnabled, status);
    Flags().onSFXEnabledStatusChanged.Raise(status);
    Initialize();
}

void WorldGameSettingsHandler::SetMusicActivationStatus(bool status) {
    Store(keys::kMusicEnabled, status);
    Flags().onMusicEnabledStatusChanged.Raise(status);
    Initialize();
}

void WorldGameSettingsHandler::SetMovementActivationStatus(bool status) {
    Store(keys::kMovementEnabled, status);
    Flags().onMovementEnabledStatusChanged.Raise(status);
    Initialize();
}

void WorldGameSettingsHandler::SetHapticActivationStatus(bool status) {
    Store(keys::kHapticEnabled, status);
    Initialize();
}

void WorldGameSettingsHandler::SetPatternsActivationStatus(bool status) {
    Store(keys::kPatterns, status);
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
bool WorldGameSettingsHandler::IsPatternsEnabled() {
    return Flags().isPatternsEnabled;
}
SystemLanguage WorldGameSettingsHandler::CurrentLanguage() {
    return Flags().currentLanguage;
}

// The event lives in the process state, so it outlasts any scene, and ResetProcessState replaces
// it together with the flags.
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

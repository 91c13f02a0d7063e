#pragma once

#include "platform/core/Event.h"
#include "platform/core/SystemLanguage.h"

namespace cf {

/// The player's on/off settings (sound effects, music, movement, haptics, patterns) and the
/// device language, held process-wide. A setter stores the change at once, notifies, then
/// reloads everything, which also applies the master volume, the haptics switch and the cubes'
/// symbols.
class WorldGameSettingsHandler {
public:
    WorldGameSettingsHandler() = delete;

    /// Loads every flag from the store and applies the master volume, haptics switch and the
    /// renderer's symbols.
    static void Initialize();

    static void SetVolumeActivationStatus(bool status);
    static void SetMusicActivationStatus(bool status);
    /// No screen offers this switch.
    static void SetMovementActivationStatus(bool status);
    /// Raises no notification.
    static void SetHapticActivationStatus(bool status);
    /// Owned cubes show their colour's symbol; off unless stored on. Raises no notification.
    static void SetPatternsActivationStatus(bool status);

    /// Flags as last loaded. The plain setters change memory only: no store, no notification.
    static bool IsSFXEnabled();
    static void SetIsSFXEnabled(bool enabled);
    static bool IsMusicEnabled();
    static void SetIsMusicEnabled(bool enabled);
    static bool IsMovementEnabled();
    static void SetIsMovementEnabled(bool enabled);
    static bool IsHapticEnabled();
    static void SetIsHapticEnabled(bool enabled);
    static bool IsPatternsEnabled();
    static SystemLanguage CurrentLanguage();

    /// Raised by the matching setter with the new state, while the flags still hold the old.
    static Event<bool>& OnSFXEnabledStatusChanged();
    static Event<bool>& OnMusicEnabledStatusChanged();
    static Event<bool>& OnMovementEnabledStatusChanged();
};

}  // namespace cf

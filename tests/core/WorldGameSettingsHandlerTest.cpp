#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/ProcessState.h"
#include "core/WorldGameSettingsHandler.h"
#include "platform/audio/AudioService.h"
#include "platform/engine/Engine.h"
#include "platform/store/SettingsStore.h"

namespace cf {
namespace {

using Settings = WorldGameSettingsHandler;

class PlayerSettings : public ::testing::Test {
protected:
    // The flags are reached through static functions and would keep the values of an earlier test
    // without this reset.
    PlayerSettings() { ResetProcessState(); }
    SettingsStore& Store() { return engine.Settings(); }
    Engine engine;
};

TEST_F(PlayerSettings, FlagsAreOffUntilLoadedAndAnEmptyStoreMeansAllOn) {
    EXPECT_FALSE(Settings::IsSFXEnabled());
    EXPECT_FALSE(Settings::IsMusicEnabled());
    EXPECT_FALSE(Settings::IsMovementEnabled());
    EXPECT_FALSE(Settings::IsHapticEnabled());
    // Starts from silence so that the full volume checked below must come from Initialize() and
    // not from a default.
    Audio().SetMasterVolume(0.0f);
    Settings::Initialize();
    EXPECT_TRUE(Settings::IsSFXEnabled());
    EXPECT_TRUE(Settings::IsMusicEnabled());
    EXPECT_TRUE(Settings::IsMovementEnabled());
    EXPECT_TRUE(Settings::IsHapticEnabled());
    EXPECT_TRUE(Process().settings.hapticsActive);
    EXPECT_EQ(Audio().MasterVolume(), 1.0f);
}

TEST_F(PlayerSettings, MasterVolumeIsOffOnlyWhenBothSoundsAre) {
    struct Case {
        // An empty value means the key is missing from the store, which differs from a stored 0.
        std::optional<int> sfx;
        std::optional<int> music;
        bool sfxOn;
        bool musicOn;
        float volume;
    };
    // A missing key counts as on, and of the stored values only 1 does: 2 and -1 both read as off.
    // The volume is 1 as soon as either sound is on, so 2 with 0 is silent while 1 with -1 is not.
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, true, true, 1.0f},
        {0, 1, false, true, 1.0f},
        {1, 0, true, false, 1.0f},
        {0, 0, false, false, 0.0f},
        {2, 0, false, false, 0.0f},
        {1, -1, true, false, 1.0f},
    };
    for (const Case& c : cases) {
        // Removes the keys of the previous case, since a leftover value would be read in place of
        // a missing one.
        Store().DeleteAll();
        if (c.sfx) {
            Store().SetInt("VolumeEnabled", *c.sfx);
        }
        if (c.music) {
            Store().SetInt("MusicEnabled", *c.music);
        }
        Settings::Initialize();
        const std::string label =
            std::to_string(c.sfx.value_or(-9)) + "/" + std::to_string(c.music.value_or(-9));
        EXPECT_EQ(Settings::IsSFXEnabled(), c.sfxOn) << label;
        EXPECT_EQ(Settings::IsMusicEnabled(), c.musicOn) << label;
        EXPECT_EQ(Audio().MasterVolume(), c.volume) << label;
    }
}

TEST_F(PlayerSettings, SwitchingEitherSoundBackOnRestoresTheVolume) {
    Settings::Initialize();
    // Music is still on, so the master volume must stay up. Turning effects off shows in their own
    // flag alone.
    Settings::SetVolumeActivationStatus(false);
    EXPECT_EQ(Audio().MasterVolume(), 1.0f);
    Settings::SetMusicActivationStatus(false);
    EXPECT_EQ(Audio().MasterVolume(), 0.0f);
    Settings::SetMusicActivationStatus(true);
    EXPECT_EQ(Audio().MasterVolume(), 1.0f);
    // Bringing music back restores the shared volume but leaves the stored choice for effects at
    // off.
    EXPECT_EQ(Store().GetInt("VolumeEnabled", -1), 0);
    EXPECT_EQ(Store().GetInt("MusicEnabled", -1), 1);
}

TEST_F(PlayerSettings, ListenersHearTheNewStateWhileTheFlagStillHoldsTheOld) {
    Settings::Initialize();
    std::vector<std::string> seen;
    // Builds one listener per setting. `flag` is passed as a function and called inside the
    // listener, so the text records the flag at the moment of the notification and not at the time
    // of subscribing.
    auto record = [&](const char* name, auto flag, const char* key) {
        return [&seen, name, flag, key, this](bool status) {
            seen.push_back(std::string(name) + " " + std::to_string(status) + " flag " +
                           std::to_string(flag()) + " stored " +
                           std::to_string(Store().GetInt(key, -1)));
        };
    };
    const Subscription sfx = Settings::OnSFXEnabledStatusChanged().Subscribe(
        record("sfx", &Settings::IsSFXEnabled, "VolumeEnabled"));
    const Subscription music = Settings::OnMusicEnabledStatusChanged().Subscribe(
        record("music", &Settings::IsMusicEnabled, "MusicEnabled"));
    const Subscription movement = Settings::OnMovementEnabledStatusChanged().Subscribe(
        record("movement", &Settings::IsMovementEnabled, "MovementEnabled"));
    Settings::SetVolumeActivationStatus(false);
    Settings::SetMusicActivationStatus(false);
    Settings::SetMovementActivationStatus(false);
    Settings::SetHapticActivationStatus(false);
    // In each entry the argument and the store already say 0 while the flag still says 1. A
    // listener must therefore use the value it is given, as reading the flag would give it the old
    // state.
    EXPECT_EQ(seen, (std::vector<std::string>{"sfx 0 flag 1 stored 0", "music 0 flag 1 stored 0",
                                              "movement 0 flag 1 stored 0"}))
        << "haptics has no notification";
    EXPECT_FALSE(Settings::IsSFXEnabled());
    EXPECT_FALSE(Settings::IsMovementEnabled());
}

TEST_F(PlayerSettings, HapticsSwitchFollowsTheStoreAtEveryLoad) {
    Settings::Initialize();
    Settings::SetHapticActivationStatus(false);
    EXPECT_FALSE(Process().settings.hapticsActive);
    EXPECT_FALSE(Settings::IsHapticEnabled());
    Process().settings.hapticsActive = true;
    Store().SetInt("HapticEnabled", 1);
    Settings::Initialize();
    EXPECT_TRUE(Process().settings.hapticsActive);
    // The store still holds 1, so only another load can turn the switch back on after this direct
    // write.
    Process().settings.hapticsActive = false;
    Settings::Initialize();
    EXPECT_TRUE(Process().settings.hapticsActive) << "a settings load sets the switch again";
}

TEST_F(PlayerSettings, PlainFlagWritesTouchNeitherStoreNorListeners) {
    Settings::Initialize();
    int raised = 0;
    const Subscription listening =
        Settings::OnSFXEnabledStatusChanged().Subscribe([&](bool) { ++raised; });
    Settings::SetIsSFXEnabled(false);
    EXPECT_FALSE(Settings::IsSFXEnabled());
    EXPECT_FALSE(Store().HasKey("VolumeEnabled"));
    EXPECT_EQ(raised, 0);
    // The flag returns to on because the write above stored nothing, and a missing key counts as
    // on.
    Settings::Initialize();
    EXPECT_TRUE(Settings::IsSFXEnabled());
}

}  // namespace
}  // namespace cf

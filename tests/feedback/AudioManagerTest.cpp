#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "FeedbackFixture.h"
#include "core/ProcessState.h"
#include "core/SceneLoadManager.h"
#include "feedback/FeedbackHistory.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"

namespace cf::test {
namespace {

enum class Call { Queue, Now };

struct QueueCase {
    const char* name;
    std::vector<std::pair<Call, std::string>> calls;
    /// Each started sound with the frame it started in, counted from the calls' frame.
    std::vector<std::pair<std::string, int>> started;
};

class AudioQueueTest : public FeedbackFixture {
protected:
    /// Makes the calls between two frames, then runs frames and notes when each sound began.
    std::vector<std::pair<std::string, int>> Run(const QueueCase& c, float timeScale) {
        AudioManager& manager = MakeManager();
        Frames(1);
        // Uses Engine::Current() and not the fixture's engine, because the test below sets up a
        // separate Engine for each case.
        Engine::Current().GetTime().SetTimeScale(timeScale);
        for (const auto& [call, tag] : c.calls) {
            call == Call::Queue ? manager.AddSoundToQueue(tag) : manager.PlaySoundNow(tag);
        }
        std::vector<std::pair<std::string, int>> started;
        // The history only grows, so entries beyond those already noted are the ones that began
        // since the last call, and they get the current frame number.
        const auto note = [&started](int frame) {
            const auto& sounds = AudioManager::SoundsStarted();
            for (std::size_t i = started.size(); i < sounds.size(); ++i) {
                started.emplace_back(sounds[i], frame);
            }
        };
        // Frame 0 catches sounds that the calls themselves started, before any frame has run.
        note(0);
        // The latest expected start is frame 8, so the remaining frames would show an extra or
        // late sound.
        for (int frame = 1; frame <= 15; ++frame) {
            Frames(1);
            note(frame);
        }
        // Every tag must leave the queue, including one that has no clip.
        EXPECT_TRUE(manager.AudioQueue().empty()) << c.name;
        return started;
    }
};

TEST_F(AudioQueueTest, SpacesAndDeduplicatesOnUnscaledTimeEvenWhenPaused) {
    // A queued tag starts at once if the last sound is long enough ago; otherwise it waits, and a
    // tag that is already waiting is dropped. Five "Shoot" calls therefore give one at frame 0 and
    // one at frame 4. In the last case "Missing" reaches its turn at frame 4 but does not restart
    // the spacing, so "Shoot" follows at frame 5 and not at 8.
    const std::vector<QueueCase> cases = {
        {"five shots in one frame: one now, one waits, three dropped",
         {{Call::Queue, "Shoot"},
          {Call::Queue, "Shoot"},
          {Call::Queue, "Shoot"},
          {Call::Queue, "Shoot"},
          {Call::Queue, "Shoot"}},
         {{"Shoot", 0}, {"Shoot", 4}}},
        {"coin, coin, spawn coins: each more than 0.1 s after the one before",
         {{Call::Queue, "Coin"}, {Call::Queue, "Coin"}, {Call::Queue, "SpawnCoins"}},
         {{"Coin", 0}, {"Coin", 4}, {"SpawnCoins", 8}}},
        {"a sound played at once holds the queue back",
         {{Call::Now, "Powerup"}, {Call::Queue, "Coin"}},
         {{"Powerup", 0}, {"Coin", 4}}},
        {"playing at once ignores the spacing itself",
         {{Call::Now, "Powerup"}, {Call::Now, "Powerup"}},
         {{"Powerup", 0}, {"Powerup", 0}}},
        {"a tag with no clip leaves without sound and without holding the next one back",
         {{Call::Now, "Coin"}, {Call::Queue, "Missing"}, {Call::Queue, "Shoot"}},
         {{"Coin", 0}, {"Shoot", 5}}},
    };
    // Time scale 0 must give exactly the same frames as 1, which holds only while the spacing is
    // measured on unscaled time.
    for (float timeScale : {1.0f, 0.0f}) {
        for (const QueueCase& c : cases) {
            // Run reads the static sound history from its first entry, so sounds from the previous
            // case would be taken for this one's. The settings handler is initialized again after
            // the reset.
            ResetProcessState();
            WorldGameSettingsHandler::Initialize();
            Engine fresh;
            fresh.Scenes().Register("Main", nullptr);
            fresh.Scenes().LoadNow("Main", LoadSceneMode::Single);
            EXPECT_EQ(Run(c, timeScale), c.started) << c.name << " at time scale " << timeScale;
        }
    }
}

TEST_F(AudioQueueTest, StartedSoundsReachTheEffectsSourceAsOneShots) {
    AudioManager& manager = MakeManager();
    Frames(1);
    manager.AddSoundToQueue("Shoot");
    // Starts in the same frame as "Shoot", since PlaySoundNow does not wait for the spacing, yet
    // it still updates the last audio time.
    manager.PlaySoundNow("Coin");
    EXPECT_EQ(Backend().StartedClips(), (std::vector<std::string>{"Shoot", "Coin"}));
    EXPECT_FLOAT_EQ(manager.LastAudioTime(), engine.GetTime().UnscaledTime());
}

TEST_F(AudioQueueTest, EffectsOffDropsRequestsAndTagsStillWaiting) {
    AudioManager& manager = MakeManager();
    Frames(1);
    manager.AddSoundToQueue("Coin");
    // "Coin" has just started, so this one has to wait and is still in the queue when effects are
    // switched off.
    manager.AddSoundToQueue("Shoot");
    ASSERT_EQ(manager.AudioQueue().size(), 1u);

    WorldGameSettingsHandler::SetVolumeActivationStatus(false);
    // Both requests are refused at the call itself. The tag already waiting is treated
    // differently: it stays until the queue is worked through, then leaves without a sound.
    manager.AddSoundToQueue("SpawnCoins");
    manager.PlaySoundNow("Powerup");
    EXPECT_EQ(manager.AudioQueue().size(), 1u) << "a request while off is not queued";
    Frames(10);
    EXPECT_TRUE(manager.AudioQueue().empty()) << "the waiting tag was taken out";
    EXPECT_EQ(AudioManager::SoundsStarted(), (std::vector<std::string>{"Coin"}));
    EXPECT_EQ(Backend().StartedClips(), (std::vector<std::string>{"Coin"}));
}

TEST_F(AudioQueueTest, FirstEntryOfARepeatedTagWins) {
    AudioManagerSettings settings;
    settings.allClips.push_back({"Coin", SilentClip("FirstCoin")});
    AudioManager& manager = MakeManager(std::move(settings));
    Frames(1);
    manager.PlaySoundNow("Coin");
    manager.PlaySoundNow("coin");
    EXPECT_EQ(Backend().StartedClips(), (std::vector<std::string>{"FirstCoin"}))
        << "exact, case-sensitive tags; the first entry of the table";
}

class MusicTest : public FeedbackFixture {
protected:
    AudioSource& Music(AudioManager& manager) {
        AudioSource* music = manager.MusicSource();
        EXPECT_NE(music, nullptr);
        return *music;
    }
    std::shared_ptr<const AudioClip> song = SilentClip("Song", 8.0f);
};

TEST_F(MusicTest, StartsLoopingOnlyOnceTheLoaderIsGone) {
    LogCapture quiet;
    GameObject& loader = engine.CreateObject("SceneLoadManager");
    loader.AddComponent<SceneLoadManager>();
    AudioManagerSettings settings;
    settings.currentMusicClip = song;
    AudioManager& manager = MakeManager(std::move(settings));
    // Start-up waits as long as a SceneLoadManager exists, however many frames pass.
    Frames(3);
    EXPECT_FALSE(manager.HasGameStarted());
    EXPECT_EQ(Backend().CountStarted("Song"), 0u);

    engine.Destroy(&loader);
    Frames(2);
    EXPECT_TRUE(manager.HasGameStarted());
    AudioSource& music = Music(manager);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(music.Loop());
    // The settings above leave the music volume unset, so this is the default.
    EXPECT_FLOAT_EQ(music.Volume(), 0.25f);
    Frames(400);
    EXPECT_EQ(Backend().CountStarted("Song"), 1u) << "one looping voice, past the clip's length";
    EXPECT_TRUE(music.IsPlaying());
}

TEST_F(MusicTest, VolumeFollowsTheMusicSettingWhileTheMusicGoesOn) {
    AudioManagerSettings settings;
    settings.currentMusicClip = song;
    settings.musicVolumeDefault = 0.4f;
    AudioManager& manager = MakeManager(std::move(settings));
    Frames(2);
    AudioSource& music = Music(manager);
    const struct {
        bool on;
        float volume;
    } steps[] = {{false, 0.0f}, {true, 0.4f}, {false, 0.0f}, {true, 0.4f}};
    // Switching music off only sets the volume to 0 and the source plays on, so switching it back
    // on restores 0.4 without a second start.
    for (const auto& step : steps) {
        WorldGameSettingsHandler::SetMusicActivationStatus(step.on);
        EXPECT_FLOAT_EQ(music.Volume(), step.volume) << "music " << step.on;
        EXPECT_TRUE(music.IsPlaying());
    }
    EXPECT_EQ(Backend().CountStarted("Song"), 1u);
}

TEST_F(MusicTest, MusicOffAtStartStartsSilent) {
    WorldGameSettingsHandler::SetMusicActivationStatus(false);
    AudioManagerSettings settings;
    settings.currentMusicClip = song;
    AudioManager& manager = MakeManager(std::move(settings));
    Frames(2);
    // Music that is switched off still starts, silently, so a later change of the setting needs to
    // touch only the volume.
    EXPECT_TRUE(Music(manager).IsPlaying());
    EXPECT_FLOAT_EQ(Music(manager).Volume(), 0.0f);
}

TEST_F(MusicTest, PlayMusicRestartsOnlyForANewClipOrAnOverride) {
    AudioManagerSettings settings;
    settings.currentMusicClip = song;
    AudioManager& manager = MakeManager(std::move(settings));
    const auto other = SilentClip("Other", 5.0f);
    // Replaces the clip from the settings before start-up, so the first music to start is "Other"
    // and not "Song".
    manager.PlayMusic(other, false);
    EXPECT_EQ(manager.CurrentMusicClip(), other);
    EXPECT_EQ(Backend().CountStarted("Other"), 0u) << "before start-up it is only remembered";
    Frames(2);
    EXPECT_EQ(Backend().CountStarted("Other"), 1u);

    manager.PlayMusic(other, false);
    EXPECT_EQ(Backend().CountStarted("Other"), 1u) << "same clip, no override: untouched";
    // The override restarts the clip even though it is the one already playing.
    manager.PlayMusic(other, true);
    EXPECT_EQ(Backend().CountStarted("Other"), 2u);
    manager.PlayMusic(song, false);
    EXPECT_EQ(Music(manager).Clip(), song);
    // One live voice after three starts: each new start ends the voice before it.
    EXPECT_EQ(Backend().Live().size(), 1u) << "the old music stopped";
}

TEST_F(MusicTest, NoMusicWhenTheManagerIsToldNotTo) {
    AudioManagerSettings settings;
    settings.currentMusicClip = song;
    settings.playMusic = false;
    AudioManager& manager = MakeManager(std::move(settings));
    Frames(3);
    EXPECT_FALSE(manager.HasGameStarted());
    EXPECT_EQ(Backend().CountStarted("Song"), 0u);
    WorldGameSettingsHandler::SetMusicActivationStatus(true);
    // The default of 0.25 seen in the first music test is not applied here, because a manager with
    // playMusic off leaves the source's volume alone.
    EXPECT_FLOAT_EQ(Music(manager).Volume(), 1.0f) << "not subscribed to the music setting";
}

class BlockClickTest : public FeedbackFixture {};

TEST_F(BlockClickTest, PlaysTheClickWithAPitchInRangeAndCountsIt) {
    AudioManager& manager = MakeManager();
    Frames(1);
    // The pitch is drawn anew for each click, so many clicks are checked against the range of 0.9
    // to 1.1.
    for (int i = 0; i < 50; ++i) {
        manager.DoBlockClick();
        const float pitch = Backend().StartedVoices().back().settings.pitch;
        EXPECT_GE(pitch, 0.9f);
        EXPECT_LE(pitch, 1.1f);
    }
    EXPECT_EQ(AudioManager::BlockClicksPlayed(), 50);
    EXPECT_EQ(Backend().CountStarted("Click"), 50u);
    EXPECT_EQ(Backend().Live().size(), 1u) << "each click cuts off the one before";
    EXPECT_TRUE(AudioManager::SoundsStarted().empty()) << "clicks are not tagged effects";
}

TEST_F(BlockClickTest, SilentWhileEffectsAreOff) {
    AudioManager& manager = MakeManager();
    Frames(1);
    WorldGameSettingsHandler::SetVolumeActivationStatus(false);
    // A silenced click is not counted either, so the count of 1 further down belongs to the second
    // click alone.
    manager.DoBlockClick();
    EXPECT_EQ(AudioManager::BlockClicksPlayed(), 0);
    WorldGameSettingsHandler::SetVolumeActivationStatus(true);
    manager.DoBlockClick();
    EXPECT_EQ(AudioManager::BlockClicksPlayed(), 1);
    EXPECT_EQ(Backend().CountStarted("Click"), 1u);
}

TEST_F(BlockClickTest, ASilencedClickDrawsFromTheSharedRandomSequenceAsAHeardOneDoes) {
    AudioManager& manager = MakeManager();
    Frames(1);
    // Copies the whole generator state. Putting it back before the second click lets both clicks
    // draw from the same point, so equal end states mean that they used up the same amount of
    // randomness.
    const std::mt19937 start = Process().random;
    manager.DoBlockClick();
    const std::mt19937 heard = Process().random;
    Process().random = start;
    WorldGameSettingsHandler::SetVolumeActivationStatus(false);
    manager.DoBlockClick();
    EXPECT_TRUE(Process().random == heard) << "a seeded run would depend on the volume";
}

TEST_F(BlockClickTest, EffectsOffAtStartSilenceTheClickFromItsFirstFrame) {
    // Set before the manager exists, so the manager has to read the current setting at start-up
    // and cannot rely on hearing a change.
    WorldGameSettingsHandler::SetVolumeActivationStatus(false);
    AudioManager& manager = MakeManager();
    Frames(1);
    manager.DoBlockClick();
    EXPECT_EQ(Backend().CountStarted("Click"), 0u);
}

TEST_F(BlockClickTest, AManagerWithoutAWrapperClicksNothing) {
    AudioManager& manager = MakeManager();
    Frames(1);
    engine.Destroy(manager.BlockClickWrapper());
    // Runs a frame after the wrapper is destroyed; the click must then do nothing, and the counter
    // shows that it was not counted.
    Frames(1);
    manager.DoBlockClick();
    EXPECT_EQ(AudioManager::BlockClicksPlayed(), 0);
}

}  // namespace
}  // namespace cf::test

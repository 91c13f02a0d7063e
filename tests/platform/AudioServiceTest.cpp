#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "support/SilentClip.h"

namespace cf {
namespace {

class AudioServiceTest : public ::testing::Test {
protected:
    AudioServiceTest() {
        engine.Scenes().Register("Main", nullptr);
        engine.Scenes().LoadNow("Main", LoadSceneMode::Single);
        source.SetClip(music);
    }

    // The cast to a reference throws std::bad_cast if the service runs on another backend, so a
    // wrong setup fails loudly.
    RecordingAudioBackend& Backend() {
        return dynamic_cast<RecordingAudioBackend&>(Audio().Backend());
    }
    // A quarter second is exact in binary, so four frames add up to 1.0 with no rounding and a
    // test can stand right on the end of a clip.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Step(0.25f);
        }
    }

    // Declaration order matters here: object is made by engine and source by object, and all of
    // them exist before the constructor body loads the scene and sets the clip.
    Engine engine;
    GameObject& object = engine.CreateObject("Speaker");
    AudioSource& source = object.AddComponent<AudioSource>();
    std::shared_ptr<const AudioClip> music = test::SilentClip("Music", 1.0f);
    std::shared_ptr<const AudioClip> coin = test::SilentClip("Coin", 0.5f);
};

TEST_F(AudioServiceTest, VoicesEndOnRealTimeEvenWhilePaused) {
    engine.GetTime().SetTimeScale(0.0f);
    source.Play();
    Frames(3);
    EXPECT_TRUE(source.IsPlaying()) << "0.75 s of a 1 s clip";
    // The fourth frame brings the voice to 1.0 s, its full length, and that already counts as
    // ended.
    Frames(1);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(Backend().Live().empty()) << "the model stops the voice it timed out";

    source.SetLoop(true);
    source.Play();
    // Ten frames are 2.5 s, well past two lengths of the clip.
    Frames(10);
    EXPECT_TRUE(source.IsPlaying()) << "a looped clip goes on";
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Backend().StartedClips(), (std::vector<std::string>{"Music", "Music"}));
}

TEST_F(AudioServiceTest, APauseHoldsVoicesAndTheirClocksAndDropsOneShots) {
    source.Play();
    Frames(2);
    Audio().SetPaused(true);
    EXPECT_TRUE(Backend().Paused());
    source.PlayOneShot(coin);
    Frames(8);
    EXPECT_TRUE(source.IsPlaying()) << "half of the clip is still to play";
    EXPECT_EQ(Audio().VoiceCount(), 1u) << "no one-shot starts while paused";
    Audio().SetPaused(false);
    EXPECT_FALSE(Backend().Paused());
    Frames(1);
    EXPECT_TRUE(source.IsPlaying()) << "0.75 s played";
    Frames(1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioServiceTest, PlayRestartsWhileOneShotsOverlap) {
    source.SetVolume(0.5f);
    source.Play();
    source.PlayOneShot(coin, 0.5f);
    source.PlayOneShot(coin);
    source.Play();
    ASSERT_EQ(Backend().StartedVoices().size(), 4u);
    // Index 1 is the first coin: the source volume 0.5 times the one-shot scale 0.5 gives 0.25.
    EXPECT_FLOAT_EQ(Backend().StartedVoices()[1].settings.volume, 0.25f);
    EXPECT_FALSE(Backend().StartedVoices()[1].settings.loop);
    EXPECT_EQ(Backend().Live().size(), 3u) << "the second Play cut off the first, not the coins";

    // Half a second is the whole length of a coin but half of the music, so one voice of three
    // remains.
    Frames(2);
    EXPECT_EQ(Audio().VoiceCount(), 1u) << "the coins played out, the music goes on";
    source.PlayOneShot(coin);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    // Stop ends the overlapping one-shot too, not just the voice started by Play.
    EXPECT_TRUE(Backend().Live().empty());
}

TEST_F(AudioServiceTest, VolumeAndMuteReachPlayingVoicesWithoutStoppingThem) {
    source.SetLoop(true);
    source.Play();
    // The id is kept so that later lookups prove the changes reached this very voice, not a
    // restarted one.
    const VoiceId voice = Backend().StartedVoices().back().voice;
    source.SetVolume(0.0f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(Backend().Live().at(voice).volume, 0.0f);
    // Volumes above 1 are clamped, so 2.0 reads back as 1.0. Mute then sends 0 to the voice
    // without losing that 1.0, which returns on unmuting.
    source.SetVolume(2.0f);
    EXPECT_FLOAT_EQ(source.Volume(), 1.0f);
    source.SetMute(true);
    EXPECT_FLOAT_EQ(Backend().Live().at(voice).volume, 0.0f);
    source.SetMute(false);
    source.SetPitch(1.1f);
    EXPECT_FLOAT_EQ(Backend().Live().at(voice).volume, 1.0f);
    EXPECT_FLOAT_EQ(Backend().Live().at(voice).pitch, 1.1f);

    Audio().SetMasterVolume(0.0f);
    EXPECT_FLOAT_EQ(Backend().MasterVolume(), 0.0f);
    EXPECT_TRUE(source.IsPlaying()) << "the listener's volume silences, it does not stop";
    Audio().SetMasterVolume(3.0f);
    EXPECT_FLOAT_EQ(Audio().MasterVolume(), 1.0f);
}

TEST_F(AudioServiceTest, DisabledOrDestroyedSourcesAreSilent) {
    source.SetEnabled(false);
    source.Play();
    source.PlayOneShot(coin);
    EXPECT_TRUE(Backend().StartedVoices().empty());

    source.SetEnabled(true);
    source.Play();
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying()) << "disabling stops the source";

    source.SetEnabled(true);
    source.Play();
    source.SetClip(coin);
    EXPECT_FALSE(source.IsPlaying()) << "a new clip stops the old one";

    source.Play();
    source.PlayOneShot(music);
    engine.Destroy(&object);
    // A step of no length carries out the destruction while no clip can run out, so the silence
    // comes from the destruction alone.
    engine.Step(0.0f);
    EXPECT_TRUE(Backend().Live().empty());
    EXPECT_EQ(Audio().VoiceCount(), 0u);
}

TEST_F(AudioServiceTest, OneShotWithoutAClipIsReported) {
    LogCapture capture;
    source.PlayOneShot(nullptr);
    EXPECT_TRUE(capture.Contains("AudioSource on 'Speaker': PlayOneShot was given no clip"));
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
}  // namespace cf

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>

#include "feedback/SoundBank.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/sdl/MixerAudioBackend.h"

namespace cf {
namespace {

/// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        hadOld_ = old != nullptr;
        // The value is copied because setenv may invalidate the pointer getenv returned. The flag
        // keeps an unset variable apart from one set to an empty string.
        if (hadOld_) {
            old_ = old;
        }
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (hadOld_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* name_;
    std::string old_;
    bool hadOld_ = false;
};

void PlayEverything(MixerAudioBackend& backend) {
    const auto pop = MakeWavClip("Pop", SynthesizePop({}));
    const AudioClip empty{"Empty", 1.0f, nullptr, nullptr};
    backend.SetMasterVolume(0.5f);
    // Starts 80 voices before stopping any, to run out of channels. Pitches climb from 0.9025 to
    // 1.1.
    for (VoiceId id = 1; id <= 80; ++id) {
        backend.StartVoice(id, *pop, {0.8f, 0.9f + 0.0025f * static_cast<float>(id), id % 7 == 0});
        backend.SetVoiceVolume(id, 0.3f);
        backend.SetVoicePitch(id, 1.2f);
    }
    backend.StartVoice(81, empty, {});
    for (VoiceId id = 1; id <= 81; ++id) {
        backend.StopVoice(id);
        // The second stop hits an id that has already ended, and 999 below was never started.
        backend.StopVoice(id);
    }
    backend.StopVoice(999);
}

TEST(MixerAudioBackendTest, PlaysOnADeviceAndOverflowsGracefully) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    LogCapture log;
    MixerAudioBackend backend;
    if (!backend.HasDevice()) {
        GTEST_SKIP() << "no dummy audio driver in this SDL build";
    }
    PlayEverything(backend);
    EXPECT_TRUE(log.Contains("audio: clip 'Empty' has no sound data; it plays silently"));
    EXPECT_TRUE(log.Contains("mixer channels are busy", LogLevel::Info))
        << "more voices than channels are dropped, and said so";
}

// The device opens on its own thread: what is asked for before it has opened waits for it,
// stops and volume changes included.
TEST(MixerAudioBackendTest, SoundsAskedForWhileTheDeviceOpensPlayOnceItHas) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    const auto pop = MakeWavClip("Pop", SynthesizePop({}));
    MixerAudioBackend backend;
    backend.StartVoice(1, *pop, {0.8f, 1.0f, true});
    backend.StartVoice(2, *pop, {0.8f, 1.0f, true});
    backend.SetVoiceVolume(1, 0.5f);
    backend.StopVoice(2);
    if (!backend.HasDevice()) {
        GTEST_SKIP() << "no dummy audio driver in this SDL build";
    }
    EXPECT_EQ(Mix_Playing(-1), 1) << "the first voice plays, the stopped one does not";
    backend.StopVoice(1);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST(MixerAudioBackendTest, WithoutADeviceItSaysSoOnceAndPlaysNothing) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    LogCapture log;
    MixerAudioBackend backend;
    EXPECT_FALSE(backend.HasDevice());
    PlayEverything(backend);
    EXPECT_EQ(log.Count("playing silently", LogLevel::Info), 1);
    // The single line is the missing device notice, so even the clip without data goes unmentioned
    // here.
    EXPECT_TRUE(log.Lines().size() == 1u) << "the calls themselves log nothing";
}

}  // namespace
}  // namespace cf

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/templates/FeedbackTemplates.h"
#include "core/ProcessState.h"
#include "core/WorldGameSettingsHandler.h"
#include "feedback/AudioManager.h"
#include "feedback/AudioSourceWrapper.h"
#include "feedback/HapticManager.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"

namespace cf {
namespace {

TEST(FeedbackTemplatesTest, ManagersOutliveSceneLoadsWithEveryTagAndTheMusic) {
    ResetProcessState();
    Engine engine;
    engine.Scenes().Register("Boot", nullptr);
    engine.Scenes().Register("Level", nullptr);
    engine.Scenes().LoadNow("Boot", LoadSceneMode::Single);
    WorldGameSettingsHandler::Initialize();
    engine.Instantiate(MakeAudioManagerTemplate(), nullptr);
    engine.Instantiate(MakeHapticManagerTemplate(), nullptr);
    engine.Scenes().LoadNow("Level", LoadSceneMode::Single);
    engine.Step(0.2f);
    engine.Step(0.2f);

    AudioManager* audio = AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    EXPECT_NE(HapticManager::Instance(), nullptr);
    for (const char* tag : {"Shoot", "Powerup", "BlockHit", "BlockBreak", "SpawnCoins", "Coin"}) {
        audio->PlaySoundNow(tag);
        // Leaves 0.2 s between tags, above the 0.1 s spacing that FeedbackFixture describes.
        engine.Step(0.2f);
    }
    audio->DoBlockClick();
    EXPECT_EQ(AudioManager::SoundsStarted(),
              (std::vector<std::string>{"Shoot", "Powerup", "BlockHit", "BlockBreak", "SpawnCoins",
                                        "Coin"}));
    EXPECT_EQ(AudioManager::BlockClicksPlayed(), 1);
    const auto& backend = dynamic_cast<RecordingAudioBackend&>(Audio().Backend());
    // One start in total: music begun again by the scene load would count 2.
    EXPECT_EQ(backend.CountStarted("Music"), 1u);
    ASSERT_NE(audio->CurrentMusicClip(), nullptr);
    EXPECT_GT(audio->CurrentMusicClip()->length, 5.0f);
    // Only a real device makes the music: the recording backend never asked.
    EXPECT_EQ(audio->CurrentMusicClip()->data, nullptr);
    // Data() asks for the sound, which reading the field above does not, so this call has to come
    // after that check.
    EXPECT_NE(audio->CurrentMusicClip()->Data(), nullptr) << "a WAV image for the mixer";
}

}  // namespace
}  // namespace cf

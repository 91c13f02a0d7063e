/*
 * Plays captures in a 20-cube arena and counts the sounds they cause. ColorizeThis leads to a
 * click through the sound manager, and the capture that wins the level also starts "Powerup".
 * Clicks and tagged sounds are counted separately, so each can be checked without the other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/WorldGameSettingsHandler.h"
#include "feedback/AudioManager.h"
#include "feedback/AudioSourceWrapper.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "support/SilentClip.h"
#include "support/TestLevel.h"

namespace cf::test {
namespace {

/// An arena of 20 cubes with a sound manager beside it: captures click, victory plays
/// "Powerup" once.
class ArenaSoundsTest : public LevelTest {
protected:
    ArenaSoundsTest() {
        WorldGameSettingsHandler::Initialize();
        BuildLattice(4, 5);
        engine.BeginBuild();
        AddSounds({"Powerup"}, {}, 0.5f);
        GameObject& click = engine.CreateObject("Click", &audio->GetGameObject());
        click.AddComponent<AudioSource>().SetClip(SilentClip("Click"));
        audio->SetBlockClickWrapper(&click.AddComponent<AudioSourceWrapper>());
        engine.EndBuild();
        StartPlaying();
    }
};

TEST_F(ArenaSoundsTest, EveryCaptureClicksAndVictoryPlaysPowerupOnce) {
    LogCapture quiet;
    // Eighteen of 20 cubes stay short of victory, so clicks are the only sound so far.
    for (int i = 0; i < 18; ++i) {
        CubeAt(i)->ColorizeThis(false);
    }
    EXPECT_EQ(AudioManager::BlockClicksPlayed(), 18);
    EXPECT_TRUE(AudioManager::SoundsStarted().empty());

    CubeAt(18)->ColorizeThis(false);  // 19 of 20: victory
    EXPECT_EQ(game->CurrentGameState(), GameState::EndGame);
    EXPECT_EQ(AudioManager::SoundsStarted(), std::vector<std::string>{"Powerup"});
    // Gives the victory wave time to take the last cube, which brings the clicks from 19 to 20
    // without starting "Powerup" again.
    Step(120);
    EXPECT_EQ(AudioManager::BlockClicksPlayed(), 20) << "the victory wave clicks too";
    EXPECT_EQ(AudioManager::SoundsStarted(), std::vector<std::string>{"Powerup"});
}

TEST_F(ArenaSoundsTest, CapturesWithoutASoundManagerStillWork) {
    LogCapture quiet;
    engine.Destroy(&audio->GetGameObject());
    // Runs a frame after the removal, so the capture below happens with no sound manager; the cube
    // must still change owner.
    Step();
    CubeAt(0)->ColorizeThis(false);
    EXPECT_EQ(Owned(colour0), 1);
    EXPECT_EQ(AudioManager::BlockClicksPlayed(), 0);
}

}  // namespace
}  // namespace cf::test

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowFixture.h"
#include "core/SceneLoadManager.h"
#include "platform/scene/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace cf {
namespace {

// The game's scene list in small: a first scene, the boot at position 1 and two levels, each
// level with the flow's screens.
class LevelSequence : public ::testing::Test {
protected:
    LevelSequence() {
        ResetProcessState();
        SceneManager& scenes = engine.Scenes();
        scenes.Register("Startup", nullptr);
        scenes.Register("SceneInitialization", [this](Scene&) {
            BootSettings boot;
            boot.AllGameLevels = {{"Level1"}, {"Level2"}};
            engine.CreateObject("Loader").AddComponent<SceneLoadManager>(boot);
        });
        for (const char* level : {"Level1", "Level2"}) {
            scenes.Register(level, [this](Scene&) {
                screens = LevelScreens::Build(engine, *colors);
                engine.CreateObject("Game").AddComponent<GameManager>();
            });
        }
        scenes.LoadNow("Startup", LoadSceneMode::Single);
        scenes.LoadNow("SceneInitialization", LoadSceneMode::Additive);
    }

    bool BootLoaded() { return engine.Scenes().Find("SceneInitialization") != nullptr; }
    // Frames until the boot has come and gone and the level's first frame has run.
    std::string RunBoot() {
        for (int i = 0; i < 60 && !BootLoaded(); ++i) {
            engine.Step(kFrame);
        }
        for (int i = 0; i < 60 && BootLoaded(); ++i) {
            engine.Step(kFrame);
        }
        engine.Step(kFrame);
        Scene* active = engine.Scenes().ActiveScene();
        return active != nullptr ? active->Name() : "";
    }
    void WinAndTap() {
        GameManager::Instance()->SetGameState(GameState::EndGame);
        for (int i = 0; i < 60 && !screens.success->CanContinue(); ++i) {
            engine.Step(kFrame);
        }
        ASSERT_TRUE(screens.success->CanContinue());
        engine.GetInput().PointerDown({270.0f, 900.0f});
        engine.GetInput().PointerUp({270.0f, 900.0f});
        engine.Step(kFrame);
    }

    Engine engine;
    std::shared_ptr<const PlayerReferenceRegistry> colors = FourColors();
    LevelScreens screens;
};

TEST_F(LevelSequence, FirstRunChoosesAColourThenEachWinLoadsTheNextLevelAndWraps) {
    ASSERT_EQ(RunBoot(), "Level1");
    EXPECT_EQ(GameManager::Instance()->CurrentGameState(), GameState::Color);
    EXPECT_EQ(engine.GetTime().TimeScale(), 0.0f);
    Ui().FindActivePressable("ColorSlice1")->Press();
    Ui().FindActivePressable("ConfirmColor")->Press();
    EXPECT_EQ(GameManager::Instance()->CurrentGameState(), GameState::InGame);

    const std::vector<std::string> next = {"Level2", "Level1", "Level2"};
    for (std::size_t i = 0; i < next.size(); ++i) {
        SCOPED_TRACE(i);
        WinAndTap();
        ASSERT_EQ(RunBoot(), next[i]);
        EXPECT_EQ(GameManager::Instance()->CurrentGameState(), GameState::InGame)
            << "a chosen colour skips the colour screen";
        EXPECT_EQ(engine.GetTime().TimeScale(), 1.0f);
        EXPECT_EQ(GameManager::TotalLevelsPlayed(), static_cast<int>(i) + 1);
    }
    EXPECT_EQ(GameManager::PlayerColor(), 1);
}

}  // namespace
}  // namespace cf

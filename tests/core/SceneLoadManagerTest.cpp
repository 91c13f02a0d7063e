#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/LoadScreenControl.h"
#include "core/ProcessState.h"
#include "core/SceneLoadManager.h"
#include "core/WorldGameSettingsHandler.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Slider.h"

namespace cf {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A scene list like the game's: a first scene, the boot scene at position 1, the tutorial and
// three levels. The boot scene builds a loader from `boot`.
class Boot : public ::testing::Test {
protected:
    Boot() {
        ResetProcessState();
        SceneManager& scenes = engine.Scenes();
        scenes.Register("Startup", nullptr);
        // The builder runs when the scene is loaded, not here, and it reads `boot` through `this`.
        // That is why the settings can be filled in further down, and why a test can still change
        // them before it opens the boot scene.
        scenes.Register("SceneInitialization", [this](Scene&) {
            engine.CreateObject("Loader").AddComponent<SceneLoadManager>(boot);
        });
        for (const char* level : {"Tutorial", "Level1", "Level2", "Level3"}) {
            scenes.Register(level, nullptr);
        }
        scenes.LoadNow("Startup", LoadSceneMode::Single);
        boot.tutorialScene = "Tutorial";
        boot.AllGameLevels = {{"Level1"}, {"Level2"}, {"Level3"}};
    }

    void OpenBoot() { engine.Scenes().LoadNow("SceneInitialization", LoadSceneMode::Additive); }
    void RunBoot() {
        OpenBoot();
        StepUntilBootGone();
    }
    // Frames until the boot scene is gone, or a limit.
    void StepUntilBootGone() {
        // The limit of 30 frames, half a second of game time, ends the wait for a boot that never
        // finishes. Returning does not prove success, so callers check the outcome themselves.
        for (int i = 0; i < 30 && BootLoaded(); ++i) {
            engine.Step(kFrame);
        }
    }
    // Also while its unload is under way.
    bool BootLoaded() {
        for (const Scene* scene : engine.Scenes().Loaded()) {
            if (scene->Name() == "SceneInitialization") {
                return true;
            }
        }
        return false;
    }
    std::string ActiveScene() {
        const Scene* scene = engine.Scenes().ActiveScene();
        return scene != nullptr ? scene->Name() : "";
    }

    Engine engine;
    BootSettings boot;
};

TEST_F(Boot, LevelChoiceFollowsTheCountersAndTheTutorial) {
    struct Case {
        bool tutorial;
        int doneTutorial;
        int levelsPlayed;
        int levelCount;
        const char* loaded;
        const char* chosen;
    };
    const std::vector<Case> cases = {
        {true, 0, 0, 3, "Tutorial", "Level3"}, {true, 1, 1, 3, "Level1", "Level1"},
        {true, 1, 3, 3, "Level3", "Level3"},   {true, 2, 4, 3, "Tutorial", "Level1"},
        {false, 0, 0, 3, "Level1", "Level1"},  {false, 1, 7, 3, "Level2", "Level2"},
        {false, 1, 5, 1, "Level1", "Level1"},  {false, 1, -1, 3, "Level3", "Level3"},
    };
    const std::vector<GameScene> all = boot.AllGameLevels;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.loaded) + " at " + std::to_string(c.levelsPlayed));
        ResetProcessState();
        engine.Settings().SetInt("DoneTutorial", c.doneTutorial);
        engine.Settings().SetInt("TotalLevelsPlayed", c.levelsPlayed);
        boot.doesGameHaveTutorialScene = c.tutorial;
        boot.AllGameLevels.assign(all.begin(), all.begin() + c.levelCount);
        engine.Scenes().LoadNow("Startup", LoadSceneMode::Single);
        RunBoot();
        EXPECT_EQ(ActiveScene(), c.loaded);
        EXPECT_EQ(SceneLoadManager::CurrentGameScene().SceneName, c.chosen);
    }
}

// Saves from when the list was written rotated (its first entry played last) must resume the
// same level now that it is written in play order.
TEST(BootOrder, AStoredCountPicksTheLevelItPickedInTheRotatedList) {
    BootSettings rotated;
    BootSettings inOrder;
    inOrder.doesGameHaveTutorialScene = true;
    for (int i = 1; i <= 5; ++i) {
        inOrder.AllGameLevels.push_back({"Level" + std::to_string(i)});
    }
    rotated.AllGameLevels = {inOrder.AllGameLevels.back()};
    rotated.AllGameLevels.insert(rotated.AllGameLevels.end(), inOrder.AllGameLevels.begin(),
                                 inOrder.AllGameLevels.end() - 1);
    for (int played = -3; played < 13; ++played) {
        const std::size_t before = static_cast<std::size_t>(((played % 5) + 5) % 5);
        EXPECT_EQ(inOrder.AllGameLevels[inOrder.PlayIndex(played)].SceneName,
                  rotated.AllGameLevels[before].SceneName)
            << played;
    }
    EXPECT_EQ(inOrder.PlayIndex(inOrder.LevelsPlayedBefore(3)), 3u);
}

TEST_F(Boot, ABootHandsOverToTheLevelAndRemovesItself) {
    OpenBoot();
    SceneLoadManager* loader = SceneLoadManager::Instance();
    ASSERT_NE(loader, nullptr);
    int finished = 0;
    const Subscription listening = loader->OnFinishedLoading().Subscribe([&] {
        ++finished;
        EXPECT_EQ(ActiveScene(), "Level1") << "active before listeners hear of it";
        // Listeners run before the game counts as loaded. The flag is true only by the time the
        // boot scene has gone, as checked below.
        EXPECT_FALSE(LoadScreenControl::GameLoaded());
    });
    EXPECT_FALSE(WorldGameSettingsHandler::IsSFXEnabled());
    LogCapture capture;
    engine.Step(kFrame);
    EXPECT_TRUE(loader->HasInitialized());
    EXPECT_TRUE(WorldGameSettingsHandler::IsSFXEnabled()) << "settings load before the level";
    // The loader goes away together with the boot scene, so `loader` must not be used after this
    // call. Later checks ask Instance() instead.
    StepUntilBootGone();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(capture.Contains("Environment Loaded!", LogLevel::Info));
    EXPECT_TRUE(LoadScreenControl::GameLoaded());
    EXPECT_FALSE(BootLoaded());
    EXPECT_EQ(SceneLoadManager::Instance(), nullptr) << "a destroyed loader counts as absent";
    EXPECT_NE(engine.Scenes().Find("Level1"), nullptr);
}

TEST_F(Boot, SingleLoadObjectsAreMadeAtTheFirstBootOnly) {
    std::vector<std::string> made;
    for (const char* name : {"Audio", "Haptics"}) {
        boot.singleLoadSceneObjects.emplace_back(name, [&made, name](GameObject& root) {
            made.emplace_back(name);
            // Keeps the object alive through the Single load of the first scene below, which would
            // otherwise remove it before the second boot.
            Engine::Current().DontDestroyOnLoad(root);
        });
    }
    RunBoot();
    EXPECT_EQ(made, (std::vector<std::string>{"Audio", "Haptics"}));
    EXPECT_TRUE(SceneLoadManager::HasExisted());

    LogCapture capture;
    engine.Scenes().LoadNow("Startup", LoadSceneMode::Single);
    // Opened without running a frame, so the message can only come from creating the loader.
    OpenBoot();
    EXPECT_TRUE(capture.Contains("Released unreferenced assets", LogLevel::Info))
        << "a later boot frees assets at the loader's creation";
    RunBoot();
    EXPECT_EQ(made.size(), 2u);
    EXPECT_NE(engine.FindObject("Audio"), nullptr);
}

TEST_F(Boot, ASecondLoaderRemovesItselfAndTheFirstStays) {
    OpenBoot();
    SceneLoadManager* first = SceneLoadManager::Instance();
    LogCapture capture;
    GameObject& extra = engine.CreateObject("Extra");
    extra.AddComponent<SceneLoadManager>(boot);
    EXPECT_TRUE(capture.Contains("Tried to create a second instance of this singleton!"));
    // Removal is deferred: the object is only marked here, and the reference stays usable because
    // no frame has run since.
    EXPECT_TRUE(extra.IsPendingDestroy());
    EXPECT_EQ(SceneLoadManager::Instance(), first);
}

TEST_F(Boot, AnEmptyLevelListIsReportedWithItsScene) {
    boot.AllGameLevels.clear();
    LogCapture capture;
    // The boot scene never goes away in this case, so this runs to the frame limit and returns
    // with the loader still in place.
    RunBoot();
    EXPECT_TRUE(capture.Contains("in scene 'SceneInitialization': AllGameLevels is empty"));
    const SceneLoadManager* loader = SceneLoadManager::Instance();
    ASSERT_NE(loader, nullptr) << "the boot stays where it is";
    EXPECT_EQ(loader->CurrentLoad(), nullptr);
    EXPECT_FALSE(loader->HasInitialized());
}

// The bar lives in the first scene so that it can be watched after the boot scene is gone.
TEST_F(Boot, LoadingBarFollowsProgressAtBoundedSpeedAndStopsOnceLoaded) {
    // Two frame lengths show that the speed limit is per second and not per frame: the bar may
    // move about 0.033 in a frame of 1/60 s and 0.2 in one of 0.1 s.
    for (const float dt : {kFrame, 0.1f}) {
        SCOPED_TRACE(dt);
        ResetProcessState();
        engine.Scenes().LoadNow("Startup", LoadSceneMode::Single);
        GameObject& barObject = engine.CreateObject("Bar");
        Slider& slider = barObject.AddComponent<Slider>();
        LoadScreenControl& bar = barObject.AddComponent<LoadScreenControl>(&slider);
        EXPECT_FALSE(LoadScreenControl::GameLoaded());
        OpenBoot();
        const SceneLoadManager* loader = SceneLoadManager::Instance();
        float previous = 0.0f;
        bool lagged = false;
        while (!LoadScreenControl::GameLoaded()) {
            engine.Step(dt);
            const float target = loader->CurrentTotalLoadProgress();
            const float moved = bar.CurrentDisplayProgress() - previous;
            // The small allowance covers float rounding in the subtraction.
            EXPECT_LE(moved, 2.0f * dt + 1e-5f);
            EXPECT_GE(moved, 0.0f);
            // Compares the target with where the bar stood before this frame. At 0.1 s a target
            // 0.15 away is within the step of 0.2 and must be hit exactly, while one 0.9 away must
            // leave the bar behind.
            if (std::abs(target - previous) <= 2.0f * dt) {
                EXPECT_EQ(bar.CurrentDisplayProgress(), target) << "reaches a close target";
            } else {
                lagged = true;
            }
            EXPECT_EQ(slider.Value(), bar.CurrentDisplayProgress());
            previous = bar.CurrentDisplayProgress();
        }
        EXPECT_TRUE(lagged) << "a jump of the load progress is followed smoothly";
        EXPECT_LT(previous, 1.0f) << "loading finished before the bar was full";
        engine.Step(dt);
        engine.Step(dt);
        EXPECT_EQ(bar.CurrentDisplayProgress(), previous) << "the bar stops where it is";
    }
}

}  // namespace
}  // namespace cf

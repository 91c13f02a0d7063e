#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <optional>
#include <string>

#include "app/GameSession.h"
#include "app/ScreenPoint.h"
#include "arena/CubeGameplayManager.h"
#include "arena/CubeNumberDetail.h"
#include "arena/GameplayCube.h"
#include "core/GameManager.h"
#include "platform/TempDir.h"
#include "platform/scene/Input.h"
#include "platform/scene/Transform.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/UiSelectable.h"
#include "platform/ui/UiSystem.h"
#include "screens/SuccessGameCanvas.h"
#include "screens/UICanvasManager.h"

namespace cf::test {
namespace {

// The game on the shipped content, with the pointer as a player's finger.
class TapsCarriedOver : public ::testing::Test {
protected:
    void Boot(int levelsPlayed, bool colourChosen) {
        {
            auto store = SettingsStore::Open(dir.File("settings.db"));
            store->SetInt("HasPlayerSelectedColor", colourChosen ? 1 : 0);
            store->SetInt("DoneTutorial", levelsPlayed > 0 ? 1 : 0);
            store->SetInt("TotalLevelsPlayed", levelsPlayed);
        }
        SessionConfig config;
        config.dataDir = dir.Path().string();
        session.emplace(config);
        std::string error;
        ASSERT_TRUE(session->Boot(error)) << error;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            session->Frame();
        }
    }
    void Tap(glm::vec2 pixel) {
        Input& input = session->GetEngine().GetInput();
        input.PointerMove(pixel);
        input.PointerDown(pixel);
        input.PointerUp(pixel);
        session->Frame();
    }
    void Until(const char* name) {
        for (int i = 0; i < 600 && Ui().FindActivePressable(name) == nullptr; ++i) {
            session->Frame();
        }
        ASSERT_NE(Ui().FindActivePressable(name), nullptr) << name;
    }
    static int Painted() {
        const CubeGameplayManager* arena = CubeGameplayManager::Instance();
        return arena != nullptr && arena->PlayerDetail() != nullptr
                   ? arena->PlayerDetail()->CurrentNumber()
                   : -1;
    }
    static GameState State() {
        const GameManager* game = GameManager::Instance();
        return game != nullptr ? game->CurrentGameState() : GameState::Color;
    }

    TempDir dir;
    std::optional<GameSession> session;
};

TEST_F(TapsCarriedOver, AQuickSecondTapOnConfirmPaintsNothing) {
    Boot(0, false);
    Until("ConfirmColor");
    Frames(30);
    const glm::vec2 confirm = *PressableCenterOnScreen("ConfirmColor");
    Tap(confirm);
    ASSERT_EQ(State(), GameState::InGame);
    const int before = Painted();
    Frames(3);
    Tap(confirm);
    Frames(3);
    EXPECT_EQ(Painted(), before) << "the second tap of a double tap on CONFIRM";
    Frames(20);
    Tap(confirm);
    Frames(3);
    EXPECT_GT(Painted(), before) << "a tap there later paints the field";
}

TEST_F(TapsCarriedOver, PlayAnswersAtOnceAfterASpecialShotIsChosen) {
    Boot(4, true);
    Until("PlayButton");
    Ui().FindActivePressable("PlayButton")->Press();
    Until("SpecialTurret0");
    Frames(30);
    const glm::vec2 shot = *PressableCenterOnScreen("SpecialTurret0");
    Tap(shot);
    ASSERT_EQ(State(), GameState::InGame);
    // The middle of the field, well clear of the button just pressed.
    glm::vec3 middle(0.0f);
    const std::vector<GameplayCube*>& cubes = CubeGameplayManager::Instance()->AllCubes();
    for (const GameplayCube* cube : cubes) {
        middle += cube->GetTransform().Position() / static_cast<float>(cubes.size());
    }
    std::string error;
    const std::optional<glm::vec2> field = ArenaPointOnScreen(middle.x, middle.z, error);
    ASSERT_TRUE(field.has_value()) << error;
    ASSERT_GT(glm::distance(*field, shot), 150.0f);
    const int before = Painted();
    Tap(*field);
    Frames(2);
    EXPECT_GT(Painted(), before) << "the shot's screen, on its way out, ate the tap";
}

TEST_F(TapsCarriedOver, ARunOfTapsFromPlaySkipsNoSuccessScreen) {
    Boot(2, true);
    Until("PlayButton");
    Ui().FindActivePressable("PlayButton")->Press();
    Frames(2);
    ASSERT_EQ(State(), GameState::InGame);
    GameManager::Instance()->SetGameState(GameState::EndGame);
    const SuccessGameCanvas* success =
        UICanvasManager::Instance()->GetCanvasOfType<SuccessGameCanvas>();
    ASSERT_NE(success, nullptr);
    const glm::vec2 size = session->GetEngine().GetInput().ScreenSize();
    const glm::vec2 beside = size * glm::vec2(0.5f, 0.92f);
    // Eight taps a second for two seconds, as from play.
    for (int i = 0; i < 16; ++i) {
        Tap(beside);
        Frames(6);
    }
    ASSERT_FALSE(Ui().IsPointerOverUi(beside));
    EXPECT_FALSE(success->IsPaid()) << "a tap of the run paid the reward unseen";
    Frames(20);
    Tap(beside);
    EXPECT_TRUE(success->IsPaid()) << "a tap after a pause pays";
    EXPECT_EQ(success->Multiplier(), 1);
}

}  // namespace
}  // namespace cf::test

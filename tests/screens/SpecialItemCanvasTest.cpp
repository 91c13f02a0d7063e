/*
 * Checks that the special turret screen accepts one choice: the first press starts play, turns off
 * the buttons and takes the screen off the stack, and later activations change nothing.
 */
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "screens/SpecialTurretButton.h"

namespace cf::test {
namespace {

class SpecialItemCanvasTest : public ::testing::Test, public ScreenLevel {};

TEST_F(SpecialItemCanvasTest, FirstChoiceDisablesEveryButtonAndStartsPlayOnce) {
    GameManager::SetHasPlayerSelectedColor(true);
    BuildLattice(4, 4);
    Step();
    // Declared before the subscription, so it outlives the callback that writes to it. Only
    // changes to InGame are counted, so a second start would show as 2.
    int starts = 0;
    const Subscription listening = game->OnGameStateChanged().Subscribe(
        [&starts](GameState state) { starts += state == GameState::InGame ? 1 : 0; });
    manager->ActivateCanvas<SpecialItemCanvas>(true);
    Step();
    const std::vector<SpecialTurretButton*> buttons = special->AllButtons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0]->GetGameObject().Name(), "SpecialTurret0");
    EXPECT_EQ(buttons[0]->GetSpecialShotType(), SpecialShotType::Shotgun);
    EXPECT_EQ(buttons[2]->GetSpecialShotType(), SpecialShotType::Sniper);

    ASSERT_TRUE(Press("SpecialTurret1"));
    EXPECT_EQ(starts, 1);
    for (const SpecialTurretButton* button : buttons) {
        EXPECT_FALSE(button->Active());
    }
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"InGameCanvas"}));
    // Calling the buttons directly skips the lookup by name, so this tests the guard in the
    // buttons themselves, both for the one already chosen and for another.
    buttons[1]->ActivateThis();
    buttons[0]->ActivateThis();
    EXPECT_EQ(starts, 1);
    // It leaves through its exit animation.
    EXPECT_TRUE(special->GetGameObject().ActiveSelf());
    Step(30);
    EXPECT_FALSE(special->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace cf::test

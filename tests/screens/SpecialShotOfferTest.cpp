#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "combat/SpecialShotLoadout.h"
#include "screens/SpecialShotOffer.h"

namespace cf::test {
namespace {

class SpecialShotOfferTest : public ::testing::Test, public ScreenLevel {};

TEST(SpecialShotLevels, EveryFifthLevelButTheTutorialOffersAShot) {
    struct Case {
        int number;
        bool tutorial;
        bool offers;
    };
    for (const Case c : {Case{1, true, false}, Case{4, false, false}, Case{5, false, true},
                         Case{5, true, false}, Case{10, false, true}, Case{11, false, false}}) {
        EXPECT_EQ(LevelOffersSpecialShot(c.number, c.tutorial), c.offers)
            << "level " << c.number << (c.tutorial ? ", the tutorial" : "");
    }
    EXPECT_EQ(SpecialShotName(SpecialShotType::Triple), "roller");
    EXPECT_EQ(SpecialShotName(SpecialShotType::None), "none");
}

TEST(SpecialShotOffer, PlayOpensTheChoiceOnlyOnASpecialShotLevel) {
    for (const bool specialShot : {false, true}) {
        SCOPED_TRACE(specialShot);
        ScreenLevel level;
        GameManager& game = level.AddGame();
        level.Step();
        game.SetCurrentGameState(GameState::Color);
        StartPlayAfterPreGame(game, *level.manager, specialShot);
        EXPECT_EQ(game.CurrentGameState(), specialShot ? GameState::Color : GameState::InGame);
        const std::vector<std::string> stack = level.StackNames();
        EXPECT_EQ(!stack.empty() && stack.back() == "SpecialItemCanvas", specialShot);
    }
}

TEST_F(SpecialShotOfferTest, PlayNeverRunsWithoutAShotAndTheChoiceArmsTheLoadout) {
    GameManager::SetHasPlayerSelectedColor(true);
    BuildLattice(4, 4);
    std::map<SpecialShotType, Template> projectiles;
    projectiles.emplace(SpecialShotType::Triple, Template("RollerShot", [](GameObject&) {}));
    auto& loadout =
        engine.CreateObject("Loadout").AddComponent<SpecialShotLoadout>(std::move(projectiles));
    std::vector<SpecialShotType> told;
    OfferSpecialShot(*game, *manager, loadout,
                     [&told](SpecialShotType type) { told.push_back(type); });
    game->SetGameState(GameState::InGame);
    Step();
    ASSERT_EQ(StackNames().back(), "SpecialItemCanvas") << "play started with no shot";

    ASSERT_TRUE(Press("SpecialTurret1"));
    EXPECT_EQ(loadout.Chosen(), SpecialShotType::Triple);
    EXPECT_EQ(told, std::vector<SpecialShotType>{SpecialShotType::Triple});
    game->SetGameState(GameState::InGame);
    Step();
    EXPECT_EQ(StackNames(), std::vector<std::string>{"InGameCanvas"}) << "a shot is taken";
}

}  // namespace
}  // namespace cf::test

// The territory on its own: no engine or scene is built.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "arena/GameplayCube.h"
#include "arena/Territory.h"

namespace cf::test {
namespace {

// Each call makes a new object, so two colours can share an id and still be different pointers.
PlayerReferencePtr Colour(int id) {
    PlayerReferenceData data;
    data.id = id;
    return std::make_shared<GameplayPlayerReference>(std::move(data));
}

// Two kinds of comparison meet here. Counting cubes goes by id, so red and redAgain together hold
// 2; finding a count goes by the object, so redAgain has none.
TEST(TerritoryCountsTest, CountsGoByColourIdAndLookupsByColour) {
    const PlayerReferencePtr red = Colour(0);
    const PlayerReferencePtr redAgain = Colour(0);  // another asset with red's id
    const PlayerReferencePtr neutral = Colour(GameplayPlayerReference::kEmptyId);
    std::array<GameplayCube, 4> cubes;
    cubes[0].SetGameplayPlayerReference(red);
    cubes[1].SetGameplayPlayerReference(redAgain);
    cubes[2].SetGameplayPlayerReference(Colour(1));
    const std::vector<GameplayCube*> all = {&cubes[0], &cubes[1], &cubes[2], &cubes[3]};
    EXPECT_EQ(Territory::CountHeld(red, all), 2);
    EXPECT_EQ(Territory::CountHeld(Colour(1), all), 1);
    EXPECT_EQ(Territory::CountHeld(Colour(2), all), 0);
    // Null and the neutral colour both mean unowned and match the one cube that was never given a
    // colour.
    EXPECT_EQ(Territory::CountHeld(nullptr, all), 1);
    EXPECT_EQ(Territory::CountHeld(neutral, all), 1);

    Territory territory;
    // The false keeps this count out of AllNumberDetails(); it is reached through the empty detail
    // instead.
    CubeNumberDetail& empty = territory.MakeDetail(neutral, false, 1);
    territory.SetEmptyDetail(&empty);
    CubeNumberDetail& redCount = territory.MakeDetail(red, true, 2);
    EXPECT_EQ(territory.AllNumberDetails(), (std::vector<CubeNumberDetail*>{&redCount}));
    EXPECT_EQ(territory.GetNumberDetail(red), &redCount);
    EXPECT_EQ(territory.GetNumberDetail(redAgain), nullptr) << "a count belongs to its asset";
    EXPECT_EQ(territory.GetNumberDetail(nullptr), &empty);
    EXPECT_EQ(territory.GetNumberDetail(neutral), &empty);

    int announced = 0;
    const Subscription subscription = redCount.OnNumberChanged.Subscribe(
        [&](CubeNumberDetail& d) { announced = d.CurrentNumber(); });
    // Add returns the count it changed, here 2 + 1 = 3, and null for a colour without one.
    EXPECT_EQ(territory.Add(red, 1), &redCount);
    EXPECT_EQ(announced, 3);
    EXPECT_EQ(territory.Add(Colour(1), 1), nullptr);
}

TEST(TerritoryCountsTest, ACountShownTwiceKeepsItsPlace) {
    Territory territory;
    CubeNumberDetail& a = territory.MakeDetail(Colour(0), true, 0);
    // The reference to a is used after this call, so making another detail must not move the
    // earlier ones in memory.
    CubeNumberDetail& b = territory.MakeDetail(Colour(1), true, 0);
    territory.Show(a);
    territory.Show(b);
    territory.Show(a);
    EXPECT_EQ(territory.ShownDetails(), (std::vector<CubeNumberDetail*>{&a, &b}));
    // Hiding gives up the place: shown again, a goes to the end.
    territory.Hide(a);
    territory.Show(a);
    EXPECT_EQ(territory.ShownDetails(), (std::vector<CubeNumberDetail*>{&b, &a}));
}

}  // namespace
}  // namespace cf::test

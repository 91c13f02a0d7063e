#include <gtest/gtest.h>

#include "support/TestLevel.h"

namespace cf::test {
namespace {

using AreaEffectsTest = LevelTest;

TEST_F(AreaEffectsTest, CaptureRippleTravelsTenUnitsPerSecond) {
    BuildLattice(8, 1);
    StartPlaying();
    EXPECT_FLOAT_EQ(arena->ExplodeGround({2.0f, 9.0f, 0.0f}, 5.0f, false, false), 0.5f);
    Step(1, 0.02f);
    EXPECT_EQ(CubeAt(2)->GameplayPlayerReference(), colour0);
    EXPECT_FALSE(CubeAt(7)->GameplayPlayerReference()) << "5 units: captured at 0.5 s";
    Step(20, 0.02f);
    EXPECT_FALSE(CubeAt(7)->GameplayPlayerReference());
    Step(6, 0.02f);
    EXPECT_EQ(Owned(colour0), 8);
}

TEST_F(AreaEffectsTest, SnappingLooksAtAFourByFourBlock) {
    // Cells 0, 1, 2 and 6 hold cubes. A touch at x 4.2 falls in cell 4; its block spans
    // columns 2 to 5, so the cube at 6 (1.8 away) is not seen and the one at 2 wins.
    ArenaSettings settings;
    settings.gridSizeXZ = 1.0f;
    Build({{{0, 0, 0}}, {{1, 0, 0}}, {{2, 0, 0}}, {{6, 0, 0}}}, settings);
    StartPlaying();
    EXPECT_EQ(arena->ExplodeGround({4.2f, 0, 0}, 0.5f, true, true), 0.0f);
    Step();
    EXPECT_EQ(CubeAt(2)->GameplayPlayerReference(), colour0);
    EXPECT_EQ(Owned(colour0), 1);

    // Unsnapped, the same touch reaches nothing; outside the grid nothing is snapped.
    EXPECT_EQ(arena->ExplodeGround({4.2f, 0, 0}, 0.5f, true, false), 0.0f);
    EXPECT_EQ(arena->ExplodeGround({-3.0f, 0, 0}, 10.0f, true, true), 0.0f);
    Step();
    EXPECT_EQ(Owned(colour0), 1);
}

TEST_F(AreaEffectsTest, OwnedCubesHopWithJumpExtrasAndAreLeftAloneWithout) {
    BuildLattice(3, 1);
    StartPlaying();
    CubeAt(0)->ColorizeThis(false);
    EXPECT_FLOAT_EQ(arena->ExplodeGround({0, 0, 0}, 0.0f, false, false), 0.0f);
    Step();
    EXPECT_EQ(arena->PlayerDetail()->CurrentNumber(), 1);
    EXPECT_FALSE(CubeAt(0)->HasPendingColorize());

    arena->ExplodeGround({0, 0, 0}, 2.0f, true, false);
    EXPECT_FALSE(CubeAt(0)->HasPendingColorize()) << "owned: a hop instead";
    EXPECT_TRUE(CubeAt(1)->HasPendingColorize());
    Step(30);
    EXPECT_EQ(CubeAt(0)->GetTransform().Position(), CubeAt(0)->StartingPosition());
    EXPECT_EQ(Owned(colour0), 3);
}

TEST_F(AreaEffectsTest, JumpRippleReturnsItsLongestDelay) {
    BuildLattice(5, 1);
    StartPlaying();
    EXPECT_FLOAT_EQ(arena->JumpActivate({0, 0, 0}, 4.0f), 0.2f);
    EXPECT_EQ(arena->JumpActivate({-9, 0, 0}, 4.0f), 0.0f);
    Step();
    EXPECT_EQ(Owned(colour0), 0);
}

TEST_F(AreaEffectsTest, CapturesCountOnceForWhatTookThemFromTheUnownedColour) {
    overrides = [this](std::size_t i) { return i == 0 ? colour0 : PlayerReferencePtr{}; };
    BuildLattice(7, 1);
    StartPlaying();
    arena->ExplodeGround({1.5f, 0, 0}, 0.6f, true, false, CaptureSource::Touch);
    Step(10);
    // Over cubes the touch already took, only the new one counts for the piece.
    arena->ExplodeGround({2.0f, 0, 0}, 1.1f, true, false, CaptureSource::Piece);
    Step(10);
    CubeAt(4)->ColorizeThis(true, CaptureSource::Turret);
    // A colour change recolours what is owned without counting it again.
    arena->SetColor(2);
    Step(10);
    arena->ExplodeGround({6.0f, 0, 0}, 1.1f, true, false, CaptureSource::Victory);
    Step(10);
    const std::pair<CaptureSource, int> expected[] = {{CaptureSource::Start, 1},
                                                      {CaptureSource::Touch, 2},
                                                      {CaptureSource::Piece, 1},
                                                      {CaptureSource::Turret, 1},
                                                      {CaptureSource::Victory, 2}};
    for (const auto& [source, count] : expected) {
        EXPECT_EQ(arena->CapturesBy(source), count) << static_cast<int>(source);
    }
    EXPECT_EQ(Owned(colour2), 7);
}

}  // namespace
}  // namespace cf::test

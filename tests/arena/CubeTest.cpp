#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "platform/core/Routine.h"
#include "support/TestLevel.h"

namespace cf::test {
namespace {

using CubeTest = LevelTest;

/// Starts a zero-second routine at its first frame and notes how many cubes the human held
/// when it resumed.
class CaptureProbe : public Component {
public:
    explicit CaptureProbe(std::function<int()> held) : held_(std::move(held)) {}
    // Stays -1 when the routine never resumes, which no real count can equal.
    int heldAtResume = -1;

protected:
    void OnStart() override { StartRoutine(Note()); }

private:
    Routine Note() {
        // A wait of zero seconds still suspends: the routine resumes in the next frame, in turn
        // with the start captures.
        co_await WaitSeconds{0.0f};
        heldAtResume = held_();
    }
    std::function<int()> held_;
};

TEST_F(CubeTest, CaptureSwapsMaterialHopsAndCountsOnce) {
    BuildLattice(3, 1);
    StartPlaying();
    GameplayCube& cube = *CubeAt(1);
    const glm::vec3 meshStart = cube.CubeGFX()->GetTransform().Position();
    cube.ColorizeThis(true);
    EXPECT_EQ(cube.GameplayPlayerReference(), colour0);
    EXPECT_EQ(cube.Rend()->SharedMaterial(), colour0->BlockMaterial());
    EXPECT_EQ(arena->PlayerDetail()->CurrentNumber(), 1);
    EXPECT_EQ(arena->EmptyDetail()->CurrentNumber(), 2);

    // A second count here would also upset the arena's progress value checked below.
    cube.ColorizeThis(true);  // already the human's: nothing at all
    EXPECT_EQ(arena->PlayerDetail()->CurrentNumber(), 1);
    EXPECT_EQ(arena->CurrentCubeOn(), 1.0f);

    Step(30);
    // Thirty frames are 0.5 s, enough for the hop to end; the mesh rests lower than it began by
    // the selected drop.
    EXPECT_EQ(cube.CubeGFX()->GetTransform().Position(),
              meshStart + glm::vec3(0.0f, -GameplayCube::kSelectedDrop, 0.0f));
}

TEST_F(CubeTest, ALaterDelayedRequestReplacesThePendingOne) {
    BuildLattice(2, 1);
    StartPlaying();
    GameplayCube& cube = *CubeAt(0);
    const float dt = 0.02f;
    cube.ColorizeThis(colour2, 1.0f, true);
    Step(5, dt);  // 0.1 s
    cube.ColorizeThis(colour2, 0.2f, true);
    int capturedAfter = -1;
    for (int frame = 1; frame <= 60 && capturedAfter < 0; ++frame) {
        Step(1, dt);
        if (cube.GameplayPlayerReference()) {
            capturedAfter = frame;
        }
    }
    // At 0.02 s a frame, 0.2 s is 10 frames. Had the first request stayed in force, the capture
    // would have come about 45 frames after the second.
    EXPECT_EQ(capturedAfter, 10) << "0.2 s after the second request";
    EXPECT_EQ(cube.GameplayPlayerReference(), colour0) << "the human's colour, not the argument";
    // Another 1.2 s runs past the moment the first request was due; a count still at 1 shows that
    // it did not fire as well.
    Step(60, dt);
    EXPECT_EQ(arena->PlayerDetail()->CurrentNumber(), 1);
}

TEST_F(CubeTest, DelayedCapturesFreezeWhilePaused) {
    BuildLattice(2, 1);
    StartPlaying();
    CubeAt(0)->ColorizeThis(nullptr, 0.1f, false);
    // The pointer serves as the key of the pause, so the same one has to be passed to remove it.
    game->AddPause(this);
    // Thirty paused frames are 0.5 s, five times the delay, and must not use up any of it. The 10
    // frames after the pause cover the full 0.1 s.
    Step(30);
    EXPECT_FALSE(CubeAt(0)->GameplayPlayerReference());
    game->RemovePause(this);
    Step(10);
    EXPECT_EQ(CubeAt(0)->GameplayPlayerReference(), colour0);
}

TEST_F(CubeTest, StartAreaCubesAreCapturedOneFrameInWithoutHop) {
    // The override marks cube 1 as a start cube; the capture still uses colour 0.
    overrides = [&](std::size_t i) { return i == 1 ? colour2 : PlayerReferencePtr{}; };
    BuildLattice(3, 1);
    Step();
    EXPECT_FALSE(CubeAt(1)->GameplayPlayerReference());
    Step();
    EXPECT_EQ(CubeAt(1)->GameplayPlayerReference(), colour0);
    EXPECT_EQ(arena->PlayerDetail()->CurrentNumber(), 1);
    EXPECT_EQ(arena->CurrentCubeOn(), 1.0f);
    // The mesh has not left its built position, unlike after a capture with a hop.
    EXPECT_EQ(CubeAt(1)->CubeGFX()->GetTransform().Position(), glm::vec3(1.0f, 0.0f, 0.0f));
}

TEST_F(CubeTest, StartCapturesKeepTheirPlaceAmongOtherRoutinesAndSkipCalledOffCubes) {
    engine.BeginBuild();
    AddReferences();
    AddGame();
    ArenaSettings settings;
    settings.gridSizeXZ = 1.0f;
    AddArena(std::move(settings));
    // Creation order matters from here on: this cube starts its routine before the probe, the
    // others after it.
    AddCube("Before", {0.0f, 0.0f, 0.0f}, colour0);
    auto& probe =
        engine.CreateObject("Probe").AddComponent<CaptureProbe>([this] { return HumanCubes(); });
    GameplayCube& after = AddCube("After", {1.0f, 0.0f, 0.0f}, colour0);
    GameplayCube& hidden = AddCube("Hidden", {2.0f, 0.0f, 0.0f}, colour0);
    GameplayCube& disabled = AddCube("Disabled", {3.0f, 0.0f, 0.0f}, colour0);
    engine.EndBuild();
    Step();
    // Done between the frame that starts the captures and the frame that carries them out, so both
    // changes meet a pending capture.
    hidden.GetGameObject().SetActive(false);
    disabled.SetEnabled(false);
    Step();
    EXPECT_EQ(probe.heldAtResume, 1) << "only the cube that started before the probe";
    EXPECT_EQ(after.GameplayPlayerReference(), colour0);
    EXPECT_FALSE(hidden.GameplayPlayerReference()) << "deactivating calls the capture off";
    EXPECT_EQ(disabled.GameplayPlayerReference(), colour0) << "disabling the component does not";
}

TEST_F(CubeTest, HopGoesToTheRestSpotOfOwnedCubesOnly) {
    BuildLattice(2, 1);
    StartPlaying();
    CubeAt(1)->ColorizeThis(false);
    GameObject& unowned = CubeAt(0)->GetGameObject();
    unowned.SetActive(false);
    CubeAt(0)->DoJump(0.5f, 0.1f);
    CubeAt(1)->DoJump(0.5f, 0.0f);
    game->AddPause(this);  // real-time waits go on
    Step(12);
    EXPECT_TRUE(unowned.ActiveSelf());
    game->RemovePause(this);
    Step(30);
    EXPECT_EQ(CubeAt(0)->GetTransform().Position(), CubeAt(0)->StartingPosition());
    EXPECT_EQ(CubeAt(1)->GetTransform().Position(), CubeAt(1)->StartingPosition())
        << "the cube hops in place, its mesh wherever the capture left it";
}

TEST_F(CubeTest, RepaintsAndHopsInAnyOrderLeaveTheMeshAtItsLoweredRest) {
    BuildLattice(1, 1);
    StartPlaying();
    GameplayCube& cube = *CubeAt(0);
    // A delayed hop waits while the capture starts its own; then taps on the owned cube hop
    // it again and again, some while the previous hop is still in the air.
    cube.DoJump(1.0f, 0.05f);
    Step(1);
    cube.ColorizeThis(true);
    for (int round = 0; round < 3; ++round) {
        Step(2);
        cube.DoJump(0.5f, 0.0f);
        Step(3);
        cube.DoJump(1.0f, 0.05f);
    }
    Step(60);
    EXPECT_EQ(cube.GetTransform().Position(), cube.StartingPosition());
    EXPECT_EQ(cube.CubeGFX()->GetTransform().Position(), cube.SelectedPosition());
}

}  // namespace
}  // namespace cf::test

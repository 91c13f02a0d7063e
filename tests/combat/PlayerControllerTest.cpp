#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "combat/PlayerController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "support/TestLevel.h"

namespace cf::test {
namespace {

// A 9 × 9 lattice of cubes on a ground of layer 3, seen from straight above.
class TouchPainting : public ::testing::Test, public TestLevel {
protected:
    // The platform flag and the touch size upgrade are set up before the controller exists, and
    // StartPlaying comes last, once the lattice, ground and camera it works with are in place.
    void Make(bool mobile, bool doMouseHold = false) {
        engine.GetInput().SetMobilePlatform(mobile);
        touchSize = MakeUpgrade("TouchSize", false);
        BuildLattice(9, 9);
        GameObject& ground = engine.CreateObject("Ground");
        ground.SetLayer(PlayerController::kGroundLayer);
        // The box is 1 high and centred at -0.5, so its top face lies at height 0, the height
        // Pixel projects from. Centred on 4 and 9 wide, it spans -0.5 to 8.5 on both axes.
        ground.GetTransform().SetPosition({4.0f, -0.5f, 4.0f});
        ground.AddComponent<BoxCollider>().size = {9.0f, 1.0f, 9.0f};
        GameObject& eye = engine.CreateObject("Camera");
        eye.GetTransform().SetPosition({4.0f, 20.0f, 4.0f});
        eye.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
        camera = &eye.AddComponent<Camera>();
        controller = &engine.CreateObject("Player").AddComponent<PlayerController>(
            PlayerControllerSettings{touchSize, doMouseHold});
        StartPlaying();
    }
    glm::vec2 Pixel(float x, float z) const {
        const glm::vec3 p = camera->WorldToScreenPoint({x, 0.0f, z});
        EXPECT_GT(p.z, 0.0f) << "the camera looks at the arena";
        return {p.x, p.y};
    }
    // Cubes are numbered with z running fastest, nine to each x, so (2, 6) is cube 2 * 9 + 6 = 24.
    // The factor must follow the lattice size given in Make.
    PlayerReferencePtr OwnerAt(int x, int z) const {
        return CubeAt(x * 9 + z)->GameplayPlayerReference();
    }
    // Lets the capture ripple finish.
    void Settle() { Step(20); }

    std::shared_ptr<ScriptableTurretUpgrade> touchSize;
    Camera* camera = nullptr;
    PlayerController* controller = nullptr;
};

TEST_F(TouchPainting, DiscRadiusGrowsWithTheTouchSizeLevel) {
    struct Case {
        int level;
        float radius;
        int captured;
    };
    // Level 0 reaches the touched cube only, 1 its four sides, 5 a disc of 21 cubes.
    const std::vector<Case> cases = {{0, 0.75f, 1}, {1, 1.15f, 5}, {5, 2.75f, 21}};
    // The radii follow 0.75 + 0.4 * level. Counting cube centres, 2.75 squared is 7.56, which
    // takes in the offset (2, 1) with 5 but not (2, 2) with 8, and that leaves 21 cubes. The level
    // is stored before Make so that the new upgrade and controller start from it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        engine.Settings().SetInt("TouchSize", c.level);
        Make(false);
        EXPECT_FLOAT_EQ(controller->ClickSize(), c.radius);
        engine.GetInput().PointerDown(Pixel(4.0f, 4.0f));
        Step();
        engine.GetInput().PointerUp(Pixel(4.0f, 4.0f));
        Settle();
        EXPECT_EQ(Owned(colour0), c.captured);
        // Reloading drops this case's lattice and controller, so the next Make starts from an
        // empty scene.
        engine.Scenes().LoadNow("Main", LoadSceneMode::Single);
    }
}

TEST_F(TouchPainting, TakingTheUpgradeWidensTheDiscAtOnceAndDestructionUnsubscribes) {
    Make(false);
    touchSize->DoUpgrade(1);
    EXPECT_FLOAT_EQ(controller->ClickSize(), 1.15f);
    EXPECT_EQ(touchSize->OnLevelChanged().Count(), 1u);
    engine.Destroy(&controller->GetGameObject());
    // The frame lets the requested destruction run before the listeners are counted.
    Step();
    EXPECT_EQ(touchSize->OnLevelChanged().Count(), 0u) << "the asset outlives the scene";
    // Raising the level once more must work with no listener left; a subscription left behind
    // would call into the destroyed controller.
    touchSize->DoUpgrade(1);
}

TEST_F(TouchPainting, TouchesWhilePausedOrOverTheUiOrOffTheGroundPaintNothing) {
    Make(false);
    game->AddPause(this);
    engine.GetInput().PointerDown(Pixel(4.0f, 4.0f));
    Step();
    engine.GetInput().PointerUp(Pixel(4.0f, 4.0f));
    Settle();
    EXPECT_FALSE(controller->DidActivate());
    // Both the press and the release fell inside the pause, so nothing is left pending when it
    // ends.
    game->RemovePause(this);

    GameObject& overlay = engine.CreateObject("Overlay");
    overlay.AddComponent<Canvas>();
    GameObject& button = engine.CreateObject("Button", &overlay);
    UiRect& rect = button.AddComponent<UiRect>();
    rect.sizeDelta = {80.0f, 80.0f};
    // The button sits on the very pixel that is pressed next, over a cube that would otherwise be
    // painted.
    rect.SetScreenPosition(Pixel(1.0f, 1.0f));
    button.AddComponent<Image>();
    engine.GetInput().PointerDown(Pixel(1.0f, 1.0f));
    Step();
    engine.GetInput().PointerUp(Pixel(1.0f, 1.0f));
    Settle();
    EXPECT_FALSE(controller->DidActivate());

    // This case has to come last: it is the one that sets DidActivate, and the two checks above
    // rely on the flag still being false.
    engine.GetInput().PointerDown({5.0f, 5.0f});
    Step();
    engine.GetInput().PointerUp({5.0f, 5.0f});
    Settle();
    EXPECT_TRUE(controller->DidActivate()) << "accepted, but the ray misses the ground";
    EXPECT_EQ(Owned(colour0), 0);
}

TEST_F(TouchPainting, OnPhonesOnlyTheFirstFingerPaintsAsItComesDown) {
    Make(true);
    engine.GetInput().FingerDown(0, Pixel(2.0f, 2.0f));
    Step();
    // The first finger stays down from here until the end, so the second finger lands while the
    // first is still held.
    engine.GetInput().FingerMove(0, Pixel(6.0f, 6.0f));
    Step(3);
    engine.GetInput().FingerDown(1, Pixel(2.0f, 6.0f));
    Step(3);
    engine.GetInput().FingerUp(1, Pixel(2.0f, 6.0f));
    engine.GetInput().FingerUp(0, Pixel(6.0f, 6.0f));
    Settle();
    EXPECT_EQ(OwnerAt(2, 2), colour0);
    EXPECT_FALSE(OwnerAt(6, 6)) << "a moving finger does not paint";
    EXPECT_FALSE(OwnerAt(2, 6)) << "a second finger does not paint";
    EXPECT_EQ(Owned(colour0), 1);
}

TEST_F(TouchPainting, AHeldButtonPaintsFromARegeneratingBudget) {
    Make(false, true);
    engine.GetInput().PointerDown(Pixel(1.0f, 1.0f));
    Step();
    EXPECT_FLOAT_EQ(controller->ClickPower(), 0.9f) << "the press frame paints twice";
    engine.GetInput().PointerMove(Pixel(3.0f, 3.0f));
    Step();
    Settle();
    EXPECT_EQ(OwnerAt(3, 3), colour0) << "holding keeps painting under the pointer";
    // By now the budget is spent; it needs about half a second to pay for another paint.
    engine.GetInput().PointerMove(Pixel(7.0f, 7.0f));
    // Eight frames are too few to pay for a paint and 38 are enough, so the two checks bracket the
    // time the budget needs to grow back.
    Step(8);
    EXPECT_FALSE(OwnerAt(7, 7));
    Step(30);
    EXPECT_EQ(OwnerAt(7, 7), colour0);
}

TEST_F(TouchPainting, WithoutHoldingOnlyThePressPaints) {
    Make(false);
    engine.GetInput().PointerDown(Pixel(1.0f, 1.0f));
    Step();
    // The button is still down while the pointer moves, so an unpainted (5, 5) shows that holding
    // has no effect when doMouseHold is off.
    engine.GetInput().PointerMove(Pixel(5.0f, 5.0f));
    Settle();
    EXPECT_EQ(OwnerAt(1, 1), colour0);
    EXPECT_FALSE(OwnerAt(5, 5));
    EXPECT_EQ(controller->ClickPower(), 1.0f);
}

}  // namespace
}  // namespace cf::test

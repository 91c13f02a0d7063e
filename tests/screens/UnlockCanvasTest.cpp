#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "platform/scene/Input.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "screens/UpgradeButton.h"

namespace cf::test {
namespace {

class UnlockCanvasTest : public ::testing::Test, public ScreenLevel {
protected:
    UnlockCanvasTest() {
        manager->ActivateCanvas<InGameCanvas>(true);
        // Level 5 equals the default maximum of AddUpgrade, so this upgrade cannot be offered. The
        // member initialisers have already added it by now; the level is looked up in the settings
        // later, when an offer is made.
        engine.Settings().SetInt("Maxed", 5);
    }

    // Returns false when nothing in the set can be offered; the callback has then already run.
    bool Offer(const UpgradeSet& set) {
        return UnlockCanvas::PresentOffer(set, [this] { ++callbacks; });
    }
    std::vector<bool> FramesActive() const {
        std::vector<bool> active;
        for (int i = 1; i <= 3; ++i) {
            // The frames are named from 1, Slot1 to Slot3, while the buttons in them are named
            // from UnlockSlot0.
            active.push_back(
                unlock->GetGameObject().FindChild("Slots/Slot" + std::to_string(i))->ActiveSelf());
        }
        return active;
    }
    // The button must exist, since the lookups are used without a null check.
    std::string Caption(const std::string& button) {
        return engine.FindObject(button)->FindChild("Top/Level")->GetComponent<Text>()->text;
    }

    std::shared_ptr<ScriptableTurretUpgrade> speed = AddUpgrade("Speed", false);
    std::shared_ptr<ScriptableTurretUpgrade> charge = AddUpgrade("Charge", false);
    std::shared_ptr<ScriptableTurretUpgrade> maxed = AddUpgrade("Maxed", false);
    std::shared_ptr<ScriptableTurretUpgrade> turret = AddUpgrade("Turret", true);
    int callbacks = 0;
};

TEST_F(UnlockCanvasTest, OfferDropsWhatCannotBeTakenAndClosesUpTheSlots) {
    struct Slot {
        std::string upgrade;
        bool turret;
        int num;
    };
    struct Case {
        const char* name;
        UpgradeSet set;
        std::vector<Slot> slots;
        bool queueTurretFirst = false;  // takes the only peg
    };
    // A set is three pairs of upgrade and count. In the first case the maxed upgrade drops out,
    // the turret keeps its count of 2 and moves to slot 0, and Speed's 4 becomes 1, because a
    // level upgrade is taken one level at a time. Null entries drop out the same way, so Charge
    // moves from third place to slot 0.
    const std::vector<Case> cases = {
        {"maxed, turret x2, level",
         {maxed, 1, turret, 2, speed, 4},
         {{"Turret", true, 2}, {"Speed", false, 1}}},
        {"only the third", {nullptr, 1, nullptr, 1, charge, 1}, {{"Charge", false, 1}}},
        {"all three",
         {speed, 1, turret, 1, charge, 1},
         {{"Speed", false, 1}, {"Turret", true, 1}, {"Charge", false, 1}}},
        // Runs last: the peg stays taken.
        {"no free peg drops turrets",
         {turret, 3, speed, 1, turret, 1},
         {{"Speed", false, 1}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.queueTurretFirst) {
            pegManager->TryAddTurretUpgrade(*turret);
            ASSERT_FALSE(pegManager->HasPegAvailable());
        }
        // The screen is not closed between cases, so from the second one on the offer replaces an
        // open one. The stack must still list the unlock screen once, and the replaced offer must
        // not run its callback.
        ASSERT_TRUE(Offer(c.set));
        Step();
        EXPECT_EQ(StackNames(), (std::vector<std::string>{"InGameCanvas", "UnlockCanvas"}));
        EXPECT_TRUE(unlock->GetGameObject().ActiveSelf());
        const std::vector<UpgradeButton*> buttons = unlock->AllButtons();
        ASSERT_EQ(buttons.size(), c.slots.size());
        const std::vector<UnlockOfferEntry> offer = unlock->CurrentOffer();
        ASSERT_EQ(offer.size(), c.slots.size());
        for (std::size_t i = 0; i < c.slots.size(); ++i) {
            EXPECT_EQ(buttons[i]->AssociatedUpgrade()->UpgradeString(), c.slots[i].upgrade);
            EXPECT_EQ(buttons[i]->Num(), c.slots[i].num);
            EXPECT_EQ(buttons[i]->AttachedCanvas(), unlock);
            EXPECT_EQ(offer[i].upgrade, c.slots[i].upgrade);
            EXPECT_EQ(offer[i].turret, c.slots[i].turret);
            EXPECT_EQ(offer[i].button, "UnlockSlot" + std::to_string(i));
            EXPECT_EQ(Ui().FindActivePressable(offer[i].button)->GetGameObject().Name(),
                      offer[i].button);
        }
        // The name just past the last slot must find nothing. This also catches leftovers: the
        // second case has one button where the first had two.
        EXPECT_EQ(Ui().FindActivePressable("UnlockSlot" + std::to_string(c.slots.size())), nullptr);
        for (std::size_t i = 0; i < 3; ++i) {
            // Frames are filled from the front without gaps, so with two entries the first two are
            // active and the third is hidden.
            EXPECT_EQ(FramesActive()[i], i < c.slots.size()) << "frame " << i + 1;
        }
        EXPECT_EQ(callbacks, 0);
    }
}

TEST_F(UnlockCanvasTest, NothingToOfferRunsTheCallbackAndClosesAtOnce) {
    // Each entry fails for its own reason: the first is at its maximum, the turret finds no free
    // peg once the next line has taken it, and the third is null.
    const UpgradeSet set{maxed, 1, turret, 2, nullptr, 1};
    pegManager->TryAddTurretUpgrade(*turret);
    EXPECT_FALSE(Offer(set));
    // The callback must run even without a choice, because an arena waiting for it would otherwise
    // stay paused.
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(unlock->GetGameObject().ActiveSelf());
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"InGameCanvas"}));
    EXPECT_TRUE(hud->GetGameObject().ActiveSelf());
    EXPECT_TRUE(unlock->CurrentOffer().empty());
    EXPECT_EQ(FramesActive(), (std::vector<bool>{false, false, false}));
}

TEST_F(UnlockCanvasTest, FirstPressClosesThroughTheStackRunsTheCallbackAndTakesTheUpgrade) {
    // Stored before the offer so that the button shows it. Captions name the level a press would
    // give: Speed at 0 shows LVL 1, Charge at 2 shows LVL 3.
    engine.Settings().SetInt("Charge", 2);
    ASSERT_TRUE(Offer({speed, 1, charge, 1, nullptr, 1}));
    Step();
    EXPECT_EQ(Caption("UnlockSlot0"), "LVL 1");
    EXPECT_EQ(Caption("UnlockSlot1"), "LVL 3");

    // Two presses in one frame: the first locks every button of the offer.
    EXPECT_TRUE(Press("UnlockSlot1"));
    EXPECT_TRUE(Press("UnlockSlot0"));
    // Charge goes from 2 to 3. The second press finds its button too but raises nothing, and the
    // callback count stays at 1.
    EXPECT_EQ(charge->GetUpgradeLevel(), 3);
    EXPECT_EQ(speed->GetUpgradeLevel(), 0);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"InGameCanvas"}));
    EXPECT_TRUE(hud->GetGameObject().ActiveSelf());
    EXPECT_TRUE(unlock->CurrentOffer().empty());
    // The raised level shows on the button that is still fading out.
    EXPECT_EQ(Caption("UnlockSlot1"), "LVL 4");

    // The exit animation ends the screen, on unscaled time even over a paused game.
    engine.GetTime().SetTimeScale(0.0f);
    EXPECT_TRUE(unlock->GetGameObject().ActiveSelf());
    Step(30);
    EXPECT_FALSE(unlock->GetGameObject().ActiveSelf());
}

TEST_F(UnlockCanvasTest, OnlyAPressBegunOnTheOpenOfferAfterItsGraceTakesACard) {
    Input& input = engine.GetInput();
    const auto centre = [this] {
        return engine.FindObject("UnlockSlot0")->GetComponent<UiRect>()->PixelRect().Center();
    };
    // A finger tapping the field where the card is about to appear.
    ASSERT_TRUE(Offer({speed, 1, charge, 1, nullptr, 1}));
    const glm::vec2 card = centre();
    input.PointerDown(card);
    input.PointerUp(card);
    Step();
    EXPECT_TRUE(unlock->IsOfferOpen()) << "a tap in the first frame takes nothing";
    input.PointerDown(card);
    Step(30);
    input.PointerUp(card);
    Step();
    EXPECT_TRUE(unlock->IsOfferOpen()) << "nor a press begun in its grace, let go after it";
    // Held down on the field before the offer came, let go over a card once it has settled.
    unlock->LockThis();
    Step(30);
    input.PointerDown(card + glm::vec2(0.0f, 300.0f));
    Step();
    ASSERT_TRUE(Offer({speed, 1, charge, 1, nullptr, 1}));
    Step(40);
    input.PointerMove(centre());
    input.PointerUp(centre());
    Step();
    EXPECT_TRUE(unlock->IsOfferOpen()) << "a press begun on the field takes nothing";
    EXPECT_EQ(speed->GetUpgradeLevel(), 0);
    // A tap begun on the settled offer takes its card.
    input.PointerDown(centre());
    input.PointerUp(centre());
    Step();
    EXPECT_FALSE(unlock->IsOfferOpen());
    EXPECT_EQ(speed->GetUpgradeLevel(), 1);
}

TEST_F(UnlockCanvasTest, NextOfferReplacesTheButtonsOfThePreviousOne) {
    ASSERT_TRUE(Offer({speed, 1, charge, 1, turret, 1}));
    Step();
    ASSERT_TRUE(Press("UnlockSlot2"));
    // Lets the exit animation of the first offer finish before the next one opens.
    Step(30);
    ASSERT_TRUE(Offer({charge, 1, nullptr, 1, nullptr, 1}));
    EXPECT_EQ(unlock->AllButtons().size(), 1u);
    EXPECT_EQ(Ui().FindActivePressable("UnlockSlot1"), nullptr);
    // The new button list is right at once, but the old button objects may need a frame to go. The
    // walk below does not skip objects pending destruction, so it has to come after this step.
    Step();
    std::vector<GameObject*> slotButtons;
    for (int i = 0; i < 3; ++i) {
        for (GameObject* child : unlock->GetGameObject()
                                     .FindChild("Slots/Slot" + std::to_string(i + 1) + "/Spawn")
                                     ->GetTransform()
                                     .Children()) {
            slotButtons.push_back(child);
        }
    }
    ASSERT_EQ(slotButtons.size(), 1u);
    EXPECT_EQ(slotButtons[0]->Name(), "UnlockSlot0");
    ASSERT_TRUE(Press("UnlockSlot0"));
    EXPECT_EQ(charge->GetUpgradeLevel(), 1);
    // One callback for each of the two offers taken.
    EXPECT_EQ(callbacks, 2);
}

// The arena's offer at its first threshold, shown on the unlock screen and taken by a press.
class UnlockArenaTest : public ::testing::Test, public ScreenLevel {
protected:
    // Lays the cubes in a single row. The presenter can be set only once the lattice has made the
    // arena, and it must be in place before the captures that trigger an offer.
    void BuildArena(std::vector<UpgradeSet> sets, int cubes = 400) {
        GameManager::SetHasPlayerSelectedColor(true);
        ArenaSettings settings;
        settings.allUpgradeSets = std::move(sets);
        BuildLattice(cubes, 1, std::move(settings));
        arena->SetUpgradeOfferPresenter(UnlockCanvas::PresentOffer);
        Step();  // the first frame enters play and opens the HUD
        // The HUD is given its bars here, and a later check looks up the human's bar without
        // testing for null.
        for (CubeNumberDetail* detail : arena->ShownDetails()) {
            hud->AddNumberDetail(*detail);
        }
    }
    // Captures the cubes from `from` up to but not including `from + count`. No frame is stepped,
    // so consecutive calls fall into the same frame.
    void Capture(int from, int count) {
        for (int i = from; i < from + count; ++i) {
            CubeAt(i)->ColorizeThis(false);
        }
    }

    std::shared_ptr<ScriptableTurretUpgrade> speed = AddUpgrade("Speed", false);
    // With a maximum of 0 the upgrade is full at level 0, so no stored level is needed.
    std::shared_ptr<ScriptableTurretUpgrade> maxed = AddUpgrade("Maxed", false, 0);
};

TEST_F(UnlockArenaTest, PressOnASlotTakesTheUpgradeClosesTheScreenAndLiftsThePause) {
    BuildArena({{maxed, 1, speed, 1, nullptr, 1}});
    ASSERT_EQ(StackNames(), (std::vector<std::string>{"InGameCanvas"}));
    // The first threshold is 100 cubes: 99 must leave the game running and the next one must pause
    // it.
    Capture(0, 99);
    EXPECT_FALSE(game->IsPaused());
    Capture(99, 1);
    EXPECT_TRUE(game->IsPaused());
    EXPECT_EQ(engine.GetTime().TimeScale(), 0.0f);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"InGameCanvas", "UnlockCanvas"}));
    // The HUD keeps its place in the stack but is hidden while the unlock screen is on top.
    EXPECT_FALSE(hud->GetGameObject().ActiveSelf());
    Step(5);
    const std::vector<UnlockOfferEntry> offer = unlock->CurrentOffer();
    ASSERT_EQ(offer.size(), 1u);
    EXPECT_EQ(offer[0].upgrade, "Speed");
    EXPECT_EQ(offer[0].button, "UnlockSlot0");

    // The press takes the upgrade, and the callback lifts the pause, before any further frame is
    // stepped.
    ASSERT_TRUE(Press("UnlockSlot0"));
    EXPECT_EQ(speed->GetUpgradeLevel(), 1);
    EXPECT_FALSE(game->IsPaused());
    EXPECT_EQ(engine.GetTime().TimeScale(), 1.0f);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"InGameCanvas"}));
    EXPECT_TRUE(hud->GetGameObject().ActiveSelf());
    Step(30);
    EXPECT_FALSE(unlock->GetGameObject().ActiveSelf());
    EXPECT_EQ(hud->LevelCaption(), "LEVEL 2");
    // The meter starts again from empty for the next level, although the human still owns the 100
    // cubes.
    EXPECT_EQ(hud->TargetFillAmount(), 0.0f);
    // The HUD's bar follows the captures: 100 of 400 cubes are the human's.
    EXPECT_NEAR(hud->GetDetail(*arena->PlayerDetail())->ProgressBar()->Value(), 0.25f, 1e-5f);
}

TEST_F(UnlockArenaTest, AnOfferOfNothingLiftsThePauseAtOnce) {
    BuildArena({{maxed, 1, nullptr, 1, nullptr, 1}});
    Capture(0, 100);
    // The pause that came with the threshold is released within the same capture, since an empty
    // offer runs its callback before returning.
    EXPECT_FALSE(game->IsPaused());
    EXPECT_EQ(engine.GetTime().TimeScale(), 1.0f);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"InGameCanvas"}));
    EXPECT_FALSE(unlock->GetGameObject().ActiveSelf());
    // The arena moves on a level even though there was nothing to take.
    EXPECT_GE(arena->CurrentUpgradeOn(), 1);
}

// 106 cubes: the 100th capture fills the meter, the 101st reaches 95%, both in one frame.
TEST_F(UnlockArenaTest, AWinWithTheOfferOpenClosesItAndGivesThePauseBack) {
    BuildArena({{speed, 1, nullptr, 1, nullptr, 1}}, 106);
    Capture(0, 100);
    ASSERT_TRUE(game->IsPaused());
    // 100 of 106 cubes is 94.3% and 101 is 95.3%, so this capture wins while the offer is still
    // open and the game paused.
    Capture(100, 1);
    EXPECT_EQ(game->CurrentGameState(), GameState::EndGame);
    EXPECT_FALSE(game->IsPaused());
    EXPECT_EQ(engine.GetTime().TimeScale(), 1.0f);
    // The success screen replaces the whole stack, HUD included, and does not open on top of it.
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"SuccessGameCanvas"}));
    EXPECT_TRUE(unlock->CurrentOffer().empty());
    Press("UnlockSlot0");  // the fading button is locked
    EXPECT_EQ(speed->GetUpgradeLevel(), 0) << "an offer ended by the win takes nothing";
    Step(700);  // the farthest cube is 105 units away: 10.5 s
    EXPECT_EQ(Owned(colour0), 106) << "the victory wave runs to the end";
}

}  // namespace
}  // namespace cf::test

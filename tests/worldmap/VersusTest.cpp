#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WorldMapFixture.h"
#include "content/templates/WorldMapTemplates.h"
#include "platform/core/Log.h"
#include "platform/scene/Animator.h"
#include "platform/scene/AnimatorController.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/UICanvasManager.h"
#include "worldmap/SimpleAnimationCallbackHandler.h"
#include "worldmap/StateController.h"
#include "worldmap/TransitionCanvas.h"
#include "worldmap/VSCanvas.h"
#include "worldmap/WorldMapExitCanvas.h"
#include "worldmap/WorldMapFlow.h"

namespace cf::test {
namespace {

PlayerReferencePtr Owner(int id, float hue, float saturation) {
    PlayerReferenceData data;
    data.id = id;
    data.uiHueShift = hue;
    data.uiSatShift = saturation;
    return std::make_shared<GameplayPlayerReference>(std::move(data));
}

// The parameters are declared up front with a hue of 0 and a saturation of 1, values that neither
// owner uses, so a material the screen failed to write to is noticed.
std::shared_ptr<Material> HsvMaterial(std::string name) {
    auto material = std::make_shared<Material>(std::move(name));
    material->DeclareFloat(VSCanvas::kHueShift, 0.0f);
    material->DeclareFloat(VSCanvas::kSaturation, 1.0f);
    return material;
}

/// The screen manager with the versus and exit screens, and two owned regions.
class VersusTest : public ::testing::Test, public WorldMapLevel {
protected:
    VersusTest() {
        GameObject& root = engine.CreateObject("Screens");
        manager = &root.AddComponent<UICanvasManager>();
        GameObject& vsObject = engine.CreateObject("VSCanvas", &root);
        // The texts are added to parts before the canvas is built from it, and the tests later
        // read them through the same pointers.
        parts.bottomStateName = &engine.CreateObject("Bottom", &vsObject).AddComponent<Text>();
        parts.topStateName = &engine.CreateObject("Top", &vsObject).AddComponent<Text>();
        versus = &vsObject.AddComponent<VSCanvas>(parts);
        exit = engine.Instantiate(MakeWorldMapExitCanvasTemplate(), &root)
                   .GetComponent<WorldMapExitCanvas>();
        manager->SetCanvases({versus, exit});
        // The state names differ from the object names, so a test can tell which of the two is
        // shown or logged.
        attacker = &engine.CreateObject("Attacker Region").AddComponent<StateController>("Norway");
        attacker->SetReference(Owner(0, 0.3f, 0.8f));
        defender = &engine.CreateObject("Defender Region").AddComponent<StateController>("Spain");
        defender->SetReference(Owner(1, 0.7f, 0.6f));
        Step();
    }

    static float Float(const std::shared_ptr<Material>& m, std::string_view p) {
        return *m->GetFloat(p);
    }

    // The materials are shared with the canvas, so what it writes can be read here. They exist
    // before the constructor body runs.
    VSCanvasParts parts{.turretBottomMaterial = HsvMaterial("TurretBottom"),
                        .turretTopMaterial = HsvMaterial("TurretTop"),
                        .backgroundBottomMaterial = HsvMaterial("BackgroundBottom"),
                        .backgroundTopMaterial = HsvMaterial("BackgroundTop")};
    UICanvasManager* manager = nullptr;
    VSCanvas* versus = nullptr;
    WorldMapExitCanvas* exit = nullptr;
    StateController* attacker = nullptr;
    StateController* defender = nullptr;
};

TEST_F(VersusTest, SequenceShowsEachSideUnderItsNameInItsColoursAndClosesAfterTheAnimation) {
    manager->ActivateCanvas<VSCanvas>(true);
    LogCapture log;
    Task<> sequence = versus->RunSequence(*attacker, *defender);

    EXPECT_EQ(parts.bottomStateName->text, "Norway") << "the attacker's name on its colours";
    EXPECT_EQ(parts.topStateName->text, "Spain");
    for (const auto& lower : {parts.backgroundBottomMaterial, parts.turretBottomMaterial}) {
        EXPECT_FLOAT_EQ(Float(lower, VSCanvas::kHueShift), 0.3f);
        EXPECT_FLOAT_EQ(Float(lower, VSCanvas::kSaturation), 0.8f);
    }
    for (const auto& upper : {parts.backgroundTopMaterial, parts.turretTopMaterial}) {
        EXPECT_FLOAT_EQ(Float(upper, VSCanvas::kHueShift), 0.7f);
        EXPECT_FLOAT_EQ(Float(upper, VSCanvas::kSaturation), 0.6f);
    }
    EXPECT_TRUE(log.Contains("Attacker Region attacking Defender Region", LogLevel::Info));

    Step(30);
    EXPECT_FALSE(sequence.IsDone()) << "waits for the animation";
    EXPECT_TRUE(versus->GetGameObject().ActiveSelf());
    EXPECT_EQ(manager->CurrentCanvasStack().size(), 1u);

    EXPECT_TRUE(versus->OnAnimationEvent("OnAnimationCompleted"));
    Step();
    EXPECT_TRUE(sequence.IsDone());
    EXPECT_FALSE(versus->GetGameObject().ActiveSelf());
    EXPECT_TRUE(manager->CurrentCanvasStack().empty());
}

TEST_F(VersusTest, AnimationEndWithoutAWaitingSequenceChangesNothing) {
    manager->ActivateCanvas<VSCanvas>(true);
    // No sequence is waiting, so there is no completion to fulfil. The call must not create one or
    // close the screen.
    versus->OnAnimationCompleted();
    Step();
    EXPECT_FALSE(versus->AnimationCompleted().has_value());
    EXPECT_TRUE(versus->GetGameObject().ActiveSelf());
    EXPECT_EQ(manager->CurrentCanvasStack().size(), 1u);
}

TEST_F(VersusTest, NewSequenceDropsTheEarlierWait) {
    manager->ActivateCanvas<VSCanvas>(true);
    Task<> first = versus->RunSequence(*attacker, *defender);
    Task<> second = versus->RunSequence(*defender, *attacker);
    EXPECT_EQ(parts.bottomStateName->text, "Spain");
    versus->OnAnimationCompleted();
    Step();
    EXPECT_TRUE(second.IsDone());
    EXPECT_FALSE(first.IsDone()) << "its completion was replaced";
}

TEST_F(VersusTest, TemplateScreenEndsItsSequenceWhenItsIntroEnds) {
    GameObject& root = manager->GetGameObject();
    VSCanvas* built = engine.Instantiate(MakeVSCanvasTemplate(), &root).GetComponent<VSCanvas>();
    manager->SetCanvases({built, exit});
    EXPECT_FALSE(built->GetGameObject().ActiveSelf());
    manager->ActivateCanvas<VSCanvas>(true);
    Task<> sequence = built->RunSequence(*attacker, *defender);
    EXPECT_EQ(built->GetGameObject().FindChild("BottomStateName")->GetComponent<Text>()->text,
              "Norway");
    RunFor(1.5f);
    EXPECT_FALSE(sequence.IsDone());
    RunFor(0.2f);
    EXPECT_TRUE(sequence.IsDone());
    EXPECT_FALSE(built->GetGameObject().ActiveSelf());
}

TEST_F(VersusTest, ExitScreenOpensAndClosesThroughTheManagerAndItsButtonDoesNothing) {
    manager->ActivateCanvas<WorldMapExitCanvas>(true);
    EXPECT_TRUE(exit->GetGameObject().ActiveSelf());
    // The click must leave the screen open and on the stack; closing it is left to the manager.
    exit->GetGameObject().FindChild("RestartButton")->GetComponent<Button>()->Click();
    EXPECT_TRUE(exit->GetGameObject().ActiveSelf());
    EXPECT_EQ(manager->CurrentCanvasStack().size(), 1u);
    manager->DeactivateCanvas<WorldMapExitCanvas>();
    EXPECT_FALSE(exit->GetGameObject().ActiveSelf());
}

TEST_F(VersusTest, RestartGivesTheTilesBackToTheirRivalsAndTheMapGoesOn) {
    // Every region the player's: the exit screen and no tap hint; RESTART brings the rivals
    // back on screen, a new caption, the next battle and the hint.
    const PlayerReferencePtr player = attacker->Reference();
    defender->SetReference(player);
    const PlayerReferencePtr rivalA = Owner(3, 0.1f, 1.0f);
    const PlayerReferencePtr rivalB = Owner(4, 0.9f, 1.0f);
    WorldMapFlowSettings settings;
    settings.regions = {Ref<StateController>(attacker), Ref<StateController>(defender)};
    settings.player = player;
    settings.rivals = {rivalA, rivalB};
    settings.allTaken = true;
    settings.caption = Ref<Text>(&engine.CreateObject("Caption").AddComponent<Text>());
    settings.nextBattle = Ref<Text>(&engine.CreateObject("Next").AddComponent<Text>());
    bool restarted = false;
    settings.nextBattleText = [&restarted] {
        return restarted ? std::string("Next battle: Norway, level 1 of 3") : std::string();
    };
    GameObject& hint = engine.CreateObject("Hint");
    settings.continueHint = Ref<GameObject>(&hint);
    WorldMapFlow& flow = engine.CreateObject("Flow").AddComponent<WorldMapFlow>(settings);
    Step();
    EXPECT_TRUE(flow.IsReady());
    EXPECT_EQ(flow.Caption(), "Every region is yours!");
    EXPECT_EQ(flow.NextBattle(), "");
    EXPECT_TRUE(exit->GetGameObject().ActiveSelf());
    EXPECT_FALSE(hint.ActiveSelf()) << "only RESTART goes on";
    EXPECT_EQ(flow.ShownOwners(), (std::vector<int>{0, 0}));

    restarted = true;
    flow.OnRestart();
    EXPECT_EQ(flow.ShownOwners(), (std::vector<int>{3, 4}));
    EXPECT_EQ(flow.Caption(), "A new campaign begins");
    EXPECT_EQ(flow.NextBattle(), "Next battle: Norway, level 1 of 3");
    EXPECT_TRUE(hint.ActiveSelf());
    EXPECT_FALSE(exit->GetGameObject().ActiveSelf());
}

/// Counts the wipes fired: each trigger moves its own layer one state on, and a trigger set
/// again before being used counts once, as it would in a real controller.
std::shared_ptr<const AnimatorController> CountingController() {
    AnimatorController c;
    c.name = "CountingTransition";
    c.parameters = {{.name = "TransitionIn", .type = AnimatorParameterType::Trigger},
                    {.name = "TransitionOut", .type = AnimatorParameterType::Trigger}};
    // Each trigger gets a layer with the states "0" to "3", and the name of the current state is
    // the count. Layer 0 counts the wipes in and layer 1 those out, the order in which Fired reads
    // them. A count stops at 3, so a test can tell at most three wipes apart in each direction.
    for (const std::string trigger : {"TransitionIn", "TransitionOut"}) {
        AnimatorLayer layer;
        layer.name = trigger;
        for (int i = 0; i < 4; ++i) {
            layer.states.push_back({.name = std::to_string(i)});
        }
        for (int i = 0; i < 3; ++i) {
            layer.transitions.push_back({.from = std::to_string(i),
                                         .to = std::to_string(i + 1),
                                         .conditions = {{.parameter = trigger}}});
        }
        c.layers.push_back(std::move(layer));
    }
    return std::make_shared<const AnimatorController>(std::move(c));
}

class TransitionTest : public ::testing::Test, public WorldMapLevel {
protected:
    TransitionTest() {
        GameObject& object = engine.CreateObject("Transition");
        anim = &object.AddComponent<Animator>(CountingController());
        transition = &object.AddComponent<TransitionCanvas>(anim);
        Step();
    }
    /// Wipes fired in and out so far.
    std::pair<int, int> Fired() {
        // A trigger moves its layer when the animator updates, so a frame has to run before the
        // states are read. Calling this therefore advances the game.
        Step();
        return {std::stoi(anim->CurrentStateName(0)), std::stoi(anim->CurrentStateName(1))};
    }

    Animator* anim = nullptr;
    TransitionCanvas* transition = nullptr;
};

TEST_F(TransitionTest, RequestsWhileAWipeIsPendingFireNothingAndEndWithIt) {
    Task<> in = transition->TransitionIn();
    EXPECT_EQ(Fired(), std::make_pair(1, 0));
    // One wipe in is pending, so both requests join it, even the one for the opposite direction.
    // The counts stay at 1 and 0, and no wipe out is made up for later.
    Task<> again = transition->TransitionIn();
    Task<> out = transition->TransitionOut();
    EXPECT_EQ(Fired(), std::make_pair(1, 0));
    EXPECT_FALSE(in.IsDone());
    EXPECT_FALSE(out.IsDone());

    // The single event releases all three waiting tasks.
    EXPECT_TRUE(transition->OnAnimationEvent("OnTransitionCompleted"));
    Step();
    EXPECT_TRUE(in.IsDone());
    EXPECT_TRUE(again.IsDone());
    EXPECT_TRUE(out.IsDone());
    EXPECT_FALSE(transition->IsPending());

    // Idle again: the next request fires its own trigger.
    Task<> next = transition->TransitionOut();
    EXPECT_EQ(Fired(), std::make_pair(1, 1));
    EXPECT_FALSE(next.IsDone());
    transition->OnTransitionCompleted();
    Step();
    EXPECT_TRUE(next.IsDone());
}

TEST_F(TransitionTest, CompletionWithNothingPendingIsIgnored) {
    // An early event must not be remembered, or the wipe requested next would count as finished
    // before it had run.
    transition->OnTransitionCompleted();
    Task<> in = transition->TransitionIn();
    EXPECT_EQ(Fired(), std::make_pair(1, 0));
    EXPECT_FALSE(in.IsDone());
}

TEST_F(TransitionTest, TemplateWipeReportsItsOwnEnd) {
    // The template brings its own animation, which ends the wipe between 0.3 and 0.6 seconds
    // without an event from the test.
    TransitionCanvas* wipe = engine.Instantiate(MakeTransitionCanvasTemplate(), nullptr)
                                 .GetComponent<TransitionCanvas>();
    Task<> in = wipe->TransitionIn();
    RunFor(0.3f);
    EXPECT_FALSE(in.IsDone());
    RunFor(0.3f);
    EXPECT_TRUE(in.IsDone());
    Task<> out = wipe->TransitionOut();
    RunFor(0.6f);
    EXPECT_TRUE(out.IsDone());
}

class CallbackHandlerTest : public ::testing::Test, public WorldMapLevel {
protected:
    CallbackHandlerTest() {
        first = &engine.CreateObject("First");
        second = &engine.CreateObject("Second");
        GameObject& object = engine.CreateObject("Handler");
        // "Open" serves as a flag, while "Go" is a trigger that leads from Idle to Gone, so its
        // use can be seen in the state's name.
        anim = &object.AddComponent<Animator>(
            std::make_shared<const AnimatorController>(AnimatorController{
                .name = "Flags",
                .parameters = {{.name = "Open"},
                               {.name = "Go", .type = AnimatorParameterType::Trigger}},
                .layers = {
                    {.states = {{.name = "Idle"}, {.name = "Gone"}},
                     .transitions = {
                         {.from = "Idle", .to = "Gone", .conditions = {{.parameter = "Go"}}}}}}}));
        handler = &object.AddComponent<SimpleAnimationCallbackHandler>(
            std::vector<Ref<GameObject>>{first, second});
        Step();
    }

    GameObject* first = nullptr;
    GameObject* second = nullptr;
    Animator* anim = nullptr;
    SimpleAnimationCallbackHandler* handler = nullptr;
};

TEST_F(CallbackHandlerTest, AnimationEventsDriveTheControllerAndTheListedObjects) {
    // The part before the colon names the action and the part after it the animator parameter.
    EXPECT_TRUE(handler->OnAnimationEvent("SetBoolTrue:Open"));
    EXPECT_TRUE(anim->GetBool("Open"));
    EXPECT_TRUE(handler->OnAnimationEvent("SetBoolFalse:Open"));
    EXPECT_FALSE(anim->GetBool("Open"));
    EXPECT_TRUE(handler->OnAnimationEvent("SetTrigger:Go"));
    // Flags can be read back at once, but a trigger needs a frame before the state changes.
    Step();
    EXPECT_EQ(anim->CurrentStateName(), "Gone");
    // An event the handler does not know is turned down with false, so the sender can tell that
    // nobody took it.
    EXPECT_FALSE(handler->OnAnimationEvent("Unknown"));

    EXPECT_TRUE(handler->OnAnimationEvent("Deactivate"));
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_FALSE(second->ActiveSelf());
    // The handler switches off its own object along with the listed ones.
    EXPECT_FALSE(handler->GetGameObject().ActiveSelf());
}

TEST_F(CallbackHandlerTest, DestroyTakesTheListedObjectsWithIt) {
    // Removed beforehand, so the handler's list refers to an object that no longer exists when
    // Destroy goes through it.
    engine.Destroy(second);
    Step();
    handler->Destroy();
    // Destroy marks the objects straight away; they disappear from the engine with the next frame.
    EXPECT_TRUE(first->IsPendingDestroy());
    EXPECT_TRUE(handler->GetGameObject().IsPendingDestroy());
    Step();
    EXPECT_EQ(engine.FindObject("First"), nullptr);
    EXPECT_EQ(engine.FindObject("Handler"), nullptr);
}

TEST_F(CallbackHandlerTest, ParameterWithoutAnAnimatorIsReported) {
    // Created without an animator, so the trigger has nowhere to go. The call must report that,
    // with the object and parameter named, and return normally.
    SimpleAnimationCallbackHandler& bare =
        engine.CreateObject("Bare").AddComponent<SimpleAnimationCallbackHandler>();
    LogCapture log;
    bare.SetTrigger("Go");
    EXPECT_TRUE(log.Contains("Animation callback on 'Bare': SetTrigger 'Go' needs an animator"));
}

}  // namespace
}  // namespace cf::test

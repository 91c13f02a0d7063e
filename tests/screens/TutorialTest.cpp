#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <optional>
#include <string>
#include <vector>

#include "content/templates/TutorialTemplates.h"
#include "platform/core/Log.h"
#include "platform/scene/Animator.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "screens/TutorialCanvas.h"
#include "screens/TutorialController.h"
#include "support/TestLevel.h"

namespace cf::test {
namespace {

/// An arena under a camera looking down at it, with the tutorial overlay and one hint.
class TutorialTest : public ::testing::Test, public TestLevel {
protected:
    void BuildLevel(int storedUpgradeLevel = 0) {
        engine.Settings().SetInt("UpgradeOn", storedUpgradeLevel);
        GameObject& cameraObject = engine.CreateObject("Main Camera");
        cameraObject.GetTransform().SetPosition({2.0f, 12.0f, -6.0f});
        cameraObject.GetTransform().SetEulerAngles({60.0f, 0.0f, 0.0f});
        camera = &cameraObject.AddComponent<Camera>();
        ArenaSettings settings;
        settings.allUpgradeSets = {UpgradeSet{income, 1, nullptr, 1, nullptr, 1}};
        BuildLattice(4, 4, settings);
        arena->SetUpgradeOfferPresenter(
            [](const UpgradeSet&, const std::function<void()>&) { return true; });
        overlay = engine.Instantiate(MakeTutorialCanvasTemplate(), nullptr)
                      .GetComponent<TutorialCanvas>();
        hint = &engine.Instantiate(MakeTutorialHintTemplate("Tap to paint"), nullptr);
        GameObject& root = overlay->GetGameObject();
        hand = root.FindChild("Hand")->GetComponent<UiRect>();
        handAnim = root.FindChild("Hand")->GetComponent<Animator>();
        text = root.FindChild("HintText")->GetComponent<Text>();
    }

    glm::vec2 Screen(glm::vec3 world) const {
        const glm::vec3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    void ExpectHandAt(glm::vec3 world) const {
        const glm::vec2 expected = Screen(world);
        const glm::vec2 actual = hand->ScreenPosition();
        EXPECT_NEAR(actual.x, expected.x, 0.05f);
        EXPECT_NEAR(actual.y, expected.y, 0.05f);
    }
    bool Tapping() const { return handAnim->GetBool("Active"); }
    bool Sliding() const { return handAnim->GetBool("ActiveNoClick"); }
    bool TextShown() const { return text->GetGameObject().ActiveSelf(); }

    Camera* camera = nullptr;
    TutorialCanvas* overlay = nullptr;
    GameObject* hint = nullptr;
    UiRect* hand = nullptr;
    Animator* handAnim = nullptr;
    Text* text = nullptr;
};

TEST_F(TutorialTest, TapShowsTheHandAtTheArenaPointAndTheTextOnlyWhenThereIsSome) {
    BuildLevel();
    Step();
    struct Case {
        const char* name;
        std::optional<glm::vec3> point;
        std::string text;
        glm::vec3 handAt;
        bool textShown;
    };
    const glm::vec3 first{1.0f, 0.0f, 2.0f};
    const std::vector<Case> cases = {
        {"point and text", first, "Tap here", first, true},
        // No point: the hand stays at the last one; an empty text is still written.
        {"no point, empty text", std::nullopt, "", first, false},
        {"another point", glm::vec3{3.0f, 0.0f, 0.0f}, "Again", {3.0f, 0.0f, 0.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        overlay->SetTutorialStatus(true, c.point, c.text);
        ExpectHandAt(c.handAt);
        EXPECT_TRUE(Tapping());
        EXPECT_FALSE(Sliding());
        EXPECT_EQ(TextShown(), c.textShown);
        EXPECT_EQ(text->text, c.text);
    }

    overlay->SetTutorialStatus(false, glm::vec3{0.0f}, "ignored");
    EXPECT_FALSE(Tapping());
    EXPECT_FALSE(Sliding());
    EXPECT_FALSE(TextShown());
    EXPECT_EQ(text->text, "Again");
    ExpectHandAt({3.0f, 0.0f, 0.0f});
}

TEST_F(TutorialTest, SlideMovesEightUnitsPerSecondOfGameTimeThenTaps) {
    BuildLevel();
    const float dt = 0.1f;
    Step(1, dt);
    const glm::vec3 from{0.0f, 0.0f, 0.0f};
    const glm::vec3 to{4.0f, 0.0f, 0.0f};
    overlay->SetTutorialStatus(from, to, "Drag");
    // The first step is taken at once with the last frame's time: 0.8 units.
    EXPECT_TRUE(Sliding());
    EXPECT_FALSE(Tapping());
    EXPECT_TRUE(TextShown());
    ExpectHandAt({0.8f, 0.0f, 0.0f});

    Step(1, dt);
    ExpectHandAt({1.6f, 0.0f, 0.0f});

    // Paused: the hand stands still.
    engine.GetTime().SetTimeScale(0.0f);
    Step(3, dt);
    ExpectHandAt({1.6f, 0.0f, 0.0f});
    engine.GetTime().SetTimeScale(1.0f);

    Step(3, dt);
    ExpectHandAt(to);
    EXPECT_TRUE(Sliding()) << "lands on the point, taps at the next step";
    Step(1, dt);
    EXPECT_FALSE(Sliding());
    EXPECT_TRUE(Tapping());
    EXPECT_FALSE(overlay->IsHandMoving());
}

TEST_F(TutorialTest, SlideFollowsTheCameraAsItMoves) {
    BuildLevel();
    Step(1, 0.1f);
    overlay->SetTutorialStatus(glm::vec3{0.0f}, glm::vec3{0.0f, 0.0f, 40.0f}, "");
    camera->GetTransform().SetPosition({-3.0f, 14.0f, -5.0f});
    Step(1, 0.1f);
    ExpectHandAt({0.0f, 0.0f, 1.6f});
}

TEST_F(TutorialTest, SlideBetweenEqualPointsTapsAtOnce) {
    BuildLevel();
    Step();
    const glm::vec3 point{2.0f, 0.0f, 1.0f};
    overlay->SetTutorialStatus(point, point, "");
    ExpectHandAt(point);
    EXPECT_TRUE(Tapping());
    EXPECT_FALSE(Sliding());
    EXPECT_FALSE(overlay->IsHandMoving());
    EXPECT_FALSE(TextShown());
}

TEST_F(TutorialTest, EveryCallStopsARunningSlide) {
    BuildLevel();
    Step(1, 0.1f);
    const glm::vec3 far{0.0f, 0.0f, 40.0f};

    overlay->SetTutorialStatus(glm::vec3{0.0f}, far, "");
    overlay->SetTutorialStatus(true, glm::vec3{3.0f, 0.0f, 3.0f}, "Tap");
    EXPECT_FALSE(overlay->IsHandMoving());
    Step(3, 0.1f);
    ExpectHandAt({3.0f, 0.0f, 3.0f});
    EXPECT_FALSE(Sliding());

    overlay->SetTutorialStatus(glm::vec3{0.0f}, far, "");
    overlay->SetTutorialStatus(glm::vec3{1.0f, 0.0f, 0.0f}, glm::vec3{1.0f, 0.0f, 0.0f}, "");
    Step(3, 0.1f);
    ExpectHandAt({1.0f, 0.0f, 0.0f});

    overlay->SetTutorialStatus(glm::vec3{0.0f}, far, "Drag");
    overlay->SetTutorialStatus(false);
    EXPECT_FALSE(overlay->IsHandMoving());
    Step(3, 0.1f);
    EXPECT_FALSE(Sliding());
    EXPECT_FALSE(Tapping());
    EXPECT_FALSE(TextShown());
    ExpectHandAt({0.0f, 0.0f, 0.8f});
}

TEST_F(TutorialTest, HintHidesForGoodAtTheFirstUpgrade) {
    BuildLevel();
    Step();
    ASSERT_TRUE(hint->ActiveSelf());
    const std::size_t listeners = arena->OnCubeUpgradeOnChanged.Count();

    arena->IncrementCurrentCubeValue(99);
    Step();
    EXPECT_TRUE(hint->ActiveSelf()) << "the meter is short of its first threshold";

    arena->IncrementCurrentCubeValue(1);
    ASSERT_EQ(arena->CurrentUpgradeOn(), 1);
    EXPECT_FALSE(hint->ActiveSelf());
    EXPECT_EQ(arena->OnCubeUpgradeOnChanged.Count(), listeners - 1);

    // Once hidden, nothing brings it back.
    arena->SetCurrentUpgradeOn(0);
    hint->SetActive(true);
    arena->SetCurrentUpgradeOn(2);
    EXPECT_TRUE(hint->ActiveSelf());
}

TEST_F(TutorialTest, HintInALevelRestoredPastTheFirstUpgradeHidesAtItsFirstFrame) {
    struct Case {
        int stored;
        bool shown;
    };
    for (const Case c : {Case{0, true}, Case{1, false}, Case{3, false}}) {
        SCOPED_TRACE(c.stored);
        BuildLevel(c.stored);
        EXPECT_TRUE(hint->ActiveSelf()) << "decided at the first frame, not at creation";
        Step();
        EXPECT_EQ(hint->ActiveSelf(), c.shown);
        for (GameObject* object : {&arena->GetGameObject(), hint, &overlay->GetGameObject(),
                                   &camera->GetGameObject(), &game->GetGameObject()}) {
            engine.Destroy(object);
        }
        engine.Destroy(engine.FindObject("References"));
        Step();
    }
}

TEST_F(TutorialTest, HintWithoutAnArenaSaysSoAndStays) {
    LogCapture log;
    GameObject& hintObject = engine.Instantiate(MakeTutorialHintTemplate("Hi"), nullptr);
    Step();
    EXPECT_TRUE(hintObject.ActiveSelf());
    EXPECT_TRUE(log.Contains("Tutorial hint 'TutorialHint' found no arena"));
}

}  // namespace
}  // namespace cf::test

#include <gtest/gtest.h>

#include "feedback/TapFeedback.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace cf {
namespace {

class TapFeedbackTest : public ::testing::Test {
protected:
    TapFeedbackTest() {
        engine.Scenes().Register("Main", nullptr);
        engine.Scenes().LoadNow("Main", LoadSceneMode::Single);
        GameObject& root = engine.CreateObject("TapFeedback");
        // Keeps canvas units equal to pixels, so a ring's position can be compared directly with
        // the tapped pixel.
        root.AddComponent<Canvas>().scaleMode = CanvasScaleMode::ConstantPixelSize;
        TapFeedbackSettings settings;
        for (int i = 0; i < 2; ++i) {
            GameObject& ring = engine.CreateObject("Ring", &root);
            UiRect& rect = ring.AddComponent<UiRect>();
            rect.anchorMin = rect.anchorMax = glm::vec2(0.0f);
            rect.sizeDelta = glm::vec2(40.0f);
            Image& image = ring.AddComponent<Image>();
            // A ring that took raycasts would count as UI itself and could block a later tap on
            // the same spot.
            image.raycastTarget = false;
            ring.SetActive(false);
            settings.rings.push_back(Ref<Image>(&image));
        }
        // Added after the rings because its settings hold references to their images.
        feedback = &root.AddComponent<TapFeedback>(std::move(settings));
        // A button in the top-left corner.
        GameObject& button = engine.CreateObject("Button", &root);
        UiRect& rect = button.AddComponent<UiRect>();
        rect.anchorMin = rect.anchorMax = rect.pivot = glm::vec2(0.0f);
        button.AddComponent<Image>();
        button.AddComponent<Button>();
    }

    // Press and release both arrive before the step, so the whole tap falls within one frame.
    void Tap(glm::vec2 pixel) {
        engine.GetInput().PointerMove(pixel);
        engine.GetInput().PointerDown(pixel);
        engine.GetInput().PointerUp(pixel);
        engine.Step(kFrame);
    }

    // Positions come in child order, not in the order of the taps.
    std::vector<glm::vec2> Shown() {
        std::vector<glm::vec2> out;
        for (GameObject* ring : feedback->GetTransform().Children()) {
            if (ring->Name() == "Ring" && ring->ActiveSelf()) {
                out.push_back(ring->GetComponent<UiRect>()->ScreenPosition());
            }
        }
        return out;
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    Engine engine;
    TapFeedback* feedback = nullptr;
};

TEST_F(TapFeedbackTest, ATapOnTheFieldShowsARingThatFadesAway) {
    Tap({300, 400});
    ASSERT_EQ(Shown(), std::vector<glm::vec2>{glm::vec2(300, 400)});
    Tap({200, 500});
    EXPECT_EQ(Shown().size(), 2u);
    // 30 frames of 1/60 s are half a second, by which time both rings must be inactive again.
    for (int i = 0; i < 30; ++i) {
        engine.Step(kFrame);
    }
    EXPECT_TRUE(Shown().empty());
}

TEST_F(TapFeedbackTest, TapsOnTheUiOrWhilePausedShowNothing) {
    Tap({50, 50});
    EXPECT_TRUE(Shown().empty()) << "the button took the tap";
    engine.GetTime().SetTimeScale(0.0f);
    // The same pixel shows a ring in the test above, so only the time scale can be what suppresses
    // it here.
    Tap({300, 400});
    EXPECT_TRUE(Shown().empty()) << "a paused game paints nothing";
}

}  // namespace
}  // namespace cf

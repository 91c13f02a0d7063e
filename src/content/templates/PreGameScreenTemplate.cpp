#include "content/templates/FlowScreenTemplates.h"

#include <string>
#include <utility>
#include <vector>

#include "content/templates/FlowScreenParts.h"
#include "content/templates/Palette.h"
#include "content/templates/SortOrder.h"
#include "content/templates/UiBuilder.h"
#include "platform/scene/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "screens/PreGameCanvas.h"

namespace cf {

Template MakePreGameCanvasTemplate() {
    return Template("PreGameCanvas", [](GameObject& root) {
        ScreenCanvas(root, sort_order::kFlowScreen);
        Animator& entrance = ScreenAnimator(root, EntranceController());
        PreGameCanvas& screen = root.AddComponent<PreGameCanvas>();
        Backdrop(root, "Backdrop", kLightDim, true);

        GameObject& card = Child(root, "Card");
        Place(card, {0.5f, 0.5f}, {0.0f, 0.0f}, {460.0f, 600.0f});
        // Landscape: two columns, the greeting and purse at the left, the boosts and PLAY at
        // the right (clear of the settings panel, which opens at the left).
        PlaceWide(card, {0.5f, 0.5f}, {0.0f, 0.0f}, {880.0f, 480.0f});
        Fill(card, kWhite, 36.0f, true);
        Pose(card, entrance, CardPop());
        constexpr float kLeft = -220.0f;
        constexpr float kRight = 220.0f;
        const auto wide = [](Text& label, glm::vec2 position, glm::vec2 size) {
            PlaceWide(label.GetGameObject(), {0.5f, 0.0f}, position, size);
        };
        wide(PlacedLabel(card, "Title", {0.5f, 0.0f}, {0.0f, 62.0f}, {400.0f, 60.0f}, "Ready?",
                         52.0f, kInk, true),
             {kLeft, 150.0f}, {400.0f, 60.0f});
        wide(PlacedLabel(card, "Hint", {0.5f, 0.0f}, {0.0f, 118.0f}, {400.0f, 32.0f},
                         "Paint the arena in your color!", 24.0f, kMutedInk, false),
             {kLeft, 214.0f}, {400.0f, 32.0f});
        Text& cash = PlacedLabel(card, "Cash", {0.5f, 0.0f}, {0.0f, 170.0f}, {400.0f, 36.0f},
                                 "Cash: 0", 28.0f, kInk, true);
        wide(cash, {kLeft, 280.0f}, {400.0f, 36.0f});
        wide(PlacedLabel(card, "BoostsTitle", {0.5f, 0.0f}, {0.0f, 214.0f}, {400.0f, 30.0f},
                         "Boosts for this level", 22.0f, kMutedInk, false),
             {kRight, 44.0f}, {400.0f, 30.0f});
        std::vector<PreGameOfferView> views;
        for (int i = 0; i < kPreGameBoostSlots; ++i) {
            const float row = 74.0f * static_cast<float>(i);
            Button& boost = MakeButton(card, "BoostButton" + std::to_string(i), {0.5f, 0.0f},
                                       {0.0f, 262.0f + row}, {420.0f, 66.0f}, kSky, "", 21.0f);
            GameObject& object = boost.GetGameObject();
            PlaceWide(object, {0.5f, 0.0f}, {kRight, 96.0f + row}, {400.0f, 66.0f});
            Text& title = *object.GetComponentInChildren<Text>();
            UiRect& titleRect = *title.GetGameObject().GetComponent<UiRect>();
            titleRect.anchorMin = titleRect.anchorMax = {0.5f, 0.3f};
            titleRect.sizeDelta = {400.0f, 30.0f};
            Text& detail = PlacedLabel(object, "Detail", {0.5f, 0.74f}, {0.0f, 0.0f},
                                       {400.0f, 26.0f}, "", 19.0f, kWhite, false);
            screen.Keep(boost.onClick.Subscribe([&screen, i] { screen.OnBoostPressed(i); }));
            views.push_back({&boost, &title, &detail, object.GetComponent<Image>()});
        }
        Text& message = PlacedLabel(card, "Message", {0.5f, 1.0f}, {0.0f, -140.0f}, {420.0f, 30.0f},
                                    "", 20.0f, kCoral, false);
        PlaceWide(message.GetGameObject(), {0.5f, 1.0f}, {kRight, -132.0f}, {400.0f, 30.0f});
        screen.SetViews(std::move(views), &message, &cash,
                        {.available = kSky,
                         .greyed = kSwitchOff,
                         .bought = kGo,
                         .refusal = kCoral,
                         .done = kGo});
        Button& play = MakeButton(card, "PlayButton", {0.5f, 1.0f}, {0.0f, -70.0f}, {300.0f, 84.0f},
                                  kGo, "PLAY", 40.0f);
        PlaceWide(play.GetGameObject(), {0.5f, 1.0f}, {kRight, -66.0f}, {300.0f, 84.0f});
        CallOnClick(play, screen, &PreGameCanvas::OnPlayPressed);
        root.SetActive(false);
    });
}

}  // namespace cf

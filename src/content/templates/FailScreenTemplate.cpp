#include "content/templates/FlowScreenTemplates.h"

#include "content/templates/FlowScreenParts.h"
#include "content/templates/Palette.h"
#include "content/templates/SortOrder.h"
#include "content/templates/UiBuilder.h"
#include "platform/scene/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screens/FailGameCanvas.h"

namespace cf {

namespace {

std::shared_ptr<const AnimatorController> FailScreenController() {
    static const std::shared_ptr<const AnimatorController> controller =
        MakeBoolLoopController("FailGameCanvas", "Revive", 0.2f, "Offer", 0.9f);
    return controller;
}

}  // namespace

Template MakeFailGameCanvasTemplate() {
    return Template("FailGameCanvas", [](GameObject& root) {
        ScreenCanvas(root, sort_order::kFlowScreen);
        Animator& anim = ScreenAnimator(root, FailScreenController());
        FailGameCanvas& screen = root.AddComponent<FailGameCanvas>();
        screen.SetAnim(&anim);

        Backdrop(root, "Backdrop", kDim, true);

        GameObject& card = Child(root, "Card");
        Place(card, {0.5f, 0.5f}, {0.0f, 0.0f}, {440.0f, 480.0f});
        Fill(card, kWhite, 36.0f, true);
        PlacedLabel(card, "Title", {0.5f, 0.0f}, {0.0f, 64.0f}, {400.0f, 56.0f}, "So close!", 44.0f,
                    kCoral, true);
        PlacedLabel(card, "Subtitle", {0.5f, 0.0f}, {0.0f, 116.0f}, {400.0f, 32.0f},
                    "Revive and keep painting?", 24.0f, kMutedInk, false);

        GameObject& track = Child(card, "ReviveTimer");
        Place(track, {0.5f, 0.0f}, {0.0f, 186.0f}, {340.0f, 28.0f});
        Fill(track, kCloud, 14.0f, false);
        GameObject& fill = Child(track, "Fill");
        Stretch(fill);
        Image& bar = Fill(fill, kGold, 14.0f, false);
        bar.fillDirection = FillDirection::Horizontal;
        bar.SetFillAmount(0.0f);
        screen.SetFillBarRevive(&bar);

        Button& revive = MakeButton(card, "ReviveButton", {0.5f, 0.0f}, {0.0f, 290.0f},
                                    {300.0f, 84.0f}, kGo, "REVIVE", 36.0f);
        Pose(revive.GetGameObject(), anim,
             {{.state = "Idle"},
              {.state = "Offer",
               .fromScale = 1.0f,
               .toScale = 1.08f,
               .ease = Ease::InOutSine,
               .pingPong = true}});
        Button& decline = MakeButton(card, "NoThanksButton", {0.5f, 0.0f}, {0.0f, 400.0f},
                                     {240.0f, 56.0f}, kClear, "No thanks", 26.0f, kMutedInk);
        CallOnClick(revive, screen, &FailGameCanvas::OnReviveCompleted);
        CallOnClick(decline, screen, &FailGameCanvas::OnNoThanksPressed);
        root.SetActive(false);
    });
}

}  // namespace cf

#include "content/templates/CurrencyTemplates.h"

#include "content/templates/Palette.h"
#include "content/templates/SortOrder.h"
#include "content/templates/UiBuilder.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "economy/Coin.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Animator.h"
#include "platform/scene/AnimatorController.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "screens/AnimatorPose.h"
#include "screens/CurrencyCanvas.h"

namespace cf {
namespace {

using Mode = AnimatorConditionMode;

constexpr glm::vec2 kPillSize{150.0f, 38.0f};
constexpr float kPillGap = 8.0f;
constexpr float kRightMargin = 12.0f;
// Low: just below the HUD's upgrade meter, which ends 166 units down. High: the top edge,
// above the territory bar, which starts 49 units down.
constexpr float kLowTop = 176.0f;
constexpr float kHighTop = 8.0f;
// Far enough right to take both pills off the screen. The canvas ends where the safe area
// does, so the shift also crosses a right inset: a landscape phone's notch takes up to about
// 120 units of the box, and the allowance leaves room to spare.
constexpr float kRightInsetAllowance = 240.0f;
constexpr float kHiddenShift = kPillSize.x + kRightMargin + 20.0f + kRightInsetAllowance;

/// One counter: a white pill with the currency's badge at the left (where its coins land),
/// the amount right-aligned, and a plus mark hanging off the left edge.
struct Counter {
    GameObject* parent = nullptr;
    GameObject* target = nullptr;
    Text* text = nullptr;
    GameObject* plus = nullptr;
};

Counter MakeCounter(GameObject& group, const std::string& name, float top, glm::vec4 badgeColor,
                    const char* badgeSprite) {
    Counter counter;
    GameObject& pill = Child(group, name);
    Place(pill, {1.0f, 0.0f}, {0.0f, top}, kPillSize, {1.0f, 0.0f});
    Fill(pill, kPill, kPillSize.y * 0.5f, false);
    counter.parent = &pill;

    GameObject& badge = Child(pill, name + "Icon");
    Place(badge, {0.0f, 0.5f}, {21.0f, 0.0f}, {28.0f, 28.0f}, {0.5f, 0.5f});
    Fill(badge, badgeColor, 0.0f, false).sprite = badgeSprite;
    counter.target = &badge;

    GameObject& amount = Child(pill, name + "Text");
    Place(amount, {1.0f, 0.5f}, {-14.0f, 0.0f}, {96.0f, 30.0f}, {1.0f, 0.5f});
    Text& text = amount.AddComponent<Text>();
    // A char, not a one-letter string: GCC 12 warns falsely (-Wrestrict) on the string.
    text.text = '0';
    text.fontSize = 24.0f;
    text.bold = true;
    text.color = kInk;
    text.alignment = TextAlign::Right;
    text.raycastTarget = false;
    counter.text = &text;

    GameObject& plus = Child(pill, name + "Plus");
    Place(plus, {0.0f, 0.5f}, {-6.0f, 0.0f}, {22.0f, 22.0f}, {0.5f, 0.5f});
    Fill(plus, kGo, 11.0f, false);
    GameObject& sign = Child(plus, "Sign");
    UiRect& signRect = sign.AddComponent<UiRect>();
    signRect.StretchToParent();
    Text& plusText = sign.AddComponent<Text>();
    plusText.text = '+';
    plusText.fontSize = 20.0f;
    plusText.bold = true;
    plusText.color = kWhite;
    plusText.raycastTarget = false;
    // Nothing in the level flow offers a purchase: the marks wait for one.
    plus.SetActive(false);
    counter.plus = &plus;
    return counter;
}

/// Slides the counter in from the right and out again, and by `up` while raised.
void PoseCounter(GameObject& counter, Animator& anim, glm::vec2 up) {
    const glm::vec2 away{kHiddenShift, 0.0f};
    AnimatorPose& pose = counter.AddComponent<AnimatorPose>();
    pose.SetSource(&anim);
    pose.SetKeys({
        {.state = "Hidden", .fromOffset = away, .toOffset = away},
        {.state = "Enter", .fromScale = 0.9f, .fromOffset = away},
        {.state = "Shown"},
        {.state = "Raise", .toOffset = up},
        {.state = "High", .fromOffset = up, .toOffset = up},
        {.state = "Lower", .fromOffset = up},
        {.state = "Exit", .toOffset = away, .ease = Ease::InCubic},
        {.state = "ExitHigh", .fromOffset = up, .toOffset = up + away, .ease = Ease::InCubic},
    });
}

}  // namespace

std::shared_ptr<const AnimatorController> MakeCurrencyDisplayController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        AnimatorController c;
        c.name = "CurrencyCanvas";
        c.parameters = {{.name = "Active", .type = AnimatorParameterType::Bool},
                        {.name = "CashHigh", .type = AnimatorParameterType::Bool}};
        const AnimatorCondition shown{.parameter = "Active"};
        const AnimatorCondition hidden{.parameter = "Active", .mode = Mode::IfNot};
        const AnimatorCondition high{.parameter = "CashHigh"};
        const AnimatorCondition low{.parameter = "CashHigh", .mode = Mode::IfNot};
        AnimatorLayer layer;
        layer.states = {{.name = "Hidden"},
                        {.name = "Enter", .duration = 0.3f},
                        {.name = "Shown"},
                        {.name = "Raise", .duration = 0.25f},
                        {.name = "High"},
                        {.name = "Lower", .duration = 0.25f},
                        {.name = "Exit", .duration = 0.25f},
                        {.name = "ExitHigh", .duration = 0.25f}};
        layer.transitions = {
            {.from = "Hidden", .to = "Enter", .conditions = {shown}},
            {.from = "Enter", .to = "Exit", .conditions = {hidden}},
            {.from = "Shown", .to = "Exit", .conditions = {hidden}},
            {.from = "Lower", .to = "Exit", .conditions = {hidden}},
            {.from = "Raise", .to = "ExitHigh", .conditions = {hidden}},
            {.from = "High", .to = "ExitHigh", .conditions = {hidden}},
            {.from = "Enter", .to = "Shown", .exitTime = 1.0f},
            {.from = "Shown", .to = "Raise", .conditions = {high}},
            {.from = "Raise", .to = "High", .exitTime = 1.0f},
            {.from = "High", .to = "Lower", .conditions = {low}},
            {.from = "Lower", .to = "Shown", .exitTime = 1.0f},
            {.from = "Exit", .to = "Enter", .conditions = {shown}},
            {.from = "ExitHigh", .to = "Enter", .conditions = {shown}},
            {.from = "Exit", .to = "Hidden", .exitTime = 1.0f},
            {.from = "ExitHigh", .to = "Hidden", .exitTime = 1.0f},
        };
        layer.defaultState = "Hidden";
        c.layers = {std::move(layer)};
        return std::make_shared<const AnimatorController>(std::move(c));
    }();
    return controller;
}

Template MakeCurrencyCanvasTemplate() {
    return Template("CurrencyCanvas", [](GameObject& root) {
        ScreenCanvas(root, sort_order::kCurrency);
        Animator& anim = root.AddComponent<Animator>(MakeCurrencyDisplayController());
        anim.SetUpdateMode(AnimatorUpdateMode::Unscaled);

        GameObject& group = Child(root, "Counters");
        const float groupHeight = 2.0f * kPillSize.y + kPillGap;
        Place(group, {1.0f, 0.0f}, {-kRightMargin, kLowTop}, {kPillSize.x, groupHeight},
              {1.0f, 0.0f});
        // In landscape at the box's edge, not the screen's: an ultrawide screen keeps them by
        // the HUD.
        PlaceWide(group, {0.5f, 0.0f}, {0.5f * kLandscapeBox.x - kRightMargin, kLowTop},
                  {kPillSize.x, groupHeight}, {1.0f, 0.0f});
        const Counter cash = MakeCounter(group, "Cash", 0.0f, kGold, "Coin");
        const Counter gem = MakeCounter(group, "Gem", kPillSize.y + kPillGap, kGem, "Gem");
        // Raised, cash goes to the top edge and gems take its place below the meter.
        PoseCounter(*cash.parent, anim, {0.0f, kHighTop - kLowTop});
        PoseCounter(*gem.parent, anim, {0.0f, -(kPillSize.y + kPillGap)});

        root.AddComponent<CurrencyCanvas>(CurrencyCanvasParts{
            .gemText = gem.text,
            .cashText = cash.text,
            .gemTarget = gem.target,
            .cashTarget = cash.target,
            .gemParent = gem.parent,
            .cashParent = cash.parent,
            .allPlusObjects = {cash.plus, gem.plus},
            .anim = &anim,
        });
    });
}

Template MakeCoinTemplate() {
    return Template("Coin", [](GameObject& root) {
        Place(root, {0.0f, 0.0f}, {0.0f, 0.0f}, {30.0f, 30.0f}, {0.5f, 0.5f});
        Image& face = Fill(root, kGold, 15.0f, false);
        root.AddComponent<Coin>(CoinSettings{
            .deactivateOnRemove = true,
            .startingScale = glm::vec3(1.0f),
            .gemSprite = {.sprite = "Gem", .color = kGem},
            .coinSprite = {.sprite = "Coin", .color = kGold},
            .coinImage = &face,
        });
        root.SetActive(false);
    });
}

}  // namespace cf

#include "content/templates/ScreenTemplates.h"

#include <array>
#include <string_view>

#include "content/templates/Palette.h"
#include "content/templates/SortOrder.h"
#include "content/templates/UiBuilder.h"
#include "economy/UpgradeLibrary.h"
#include "platform/core/Log.h"
#include "platform/scene/Animator.h"
#include "platform/scene/AnimatorController.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "screens/InGameCanvas.h"
#include "screens/SpecialItemCanvas.h"
#include "screens/SpecialTurretButton.h"
#include "screens/StageCaption.h"
#include "screens/UIProgressBar.h"
#include "screens/UnlockCanvas.h"
#include "screens/UpgradeButton.h"

namespace cf {

namespace {

// The share of the cubes that wins a level.
constexpr float kWinShare = 0.95f;

std::shared_ptr<const AnimatorController> UpgradeButtonController() {
    static const std::shared_ptr<const AnimatorController> controller =
        MakeBoolLoopController("UpgradeButton", "CanAfford", 0.2f, "Affordable", 0.8f);
    return controller;
}

/// The top layer of a button sits higher than its bottom one, which shows as a raised edge.
Image& RaisedTop(GameObject& button, glm::vec4 color) {
    GameObject& top = Child(button, "Top");
    UiRect& topRect = Stretch(top);
    topRect.sizeDelta = {0.0f, -10.0f};
    topRect.anchoredPosition = {0.0f, -5.0f};
    return Fill(top, color, 22.0f, true);
}

struct ChoiceScreen {
    Animator& animator;
    GameObject& row;
};

/// A choice screen: a dimmed backdrop that swallows presses, a title and a centred row.
ChoiceScreen MakeChoiceScreen(GameObject& root, std::string title, float titleWidth,
                              float titleSize, std::string rowName, float rowHeight) {
    ScreenCanvas(root, sort_order::kChoiceScreen);
    Animator& animator = ScreenAnimator(root, MakeScreenAnimatorController());
    Backdrop(root, "Dim", kDim, true);
    GameObject& titleObject = Child(root, "Title");
    Place(titleObject, {0.5f, 0.3f}, {0.0f, 0.0f}, {titleWidth, 60.0f});
    PlaceWide(titleObject, {0.5f, 0.0f}, {0.0f, 64.0f}, {titleWidth, 60.0f});
    Label(titleObject, std::move(title), titleSize, kWhite, true);

    GameObject& row = Child(root, std::move(rowName));
    Place(row, {0.5f, 0.5f}, {0.0f, 0.0f}, {510.0f, rowHeight});
    PlaceWide(row, {0.5f, 0.5f}, {0.0f, 36.0f}, {510.0f, rowHeight});
    HorizontalLayoutGroup& layout = row.AddComponent<HorizontalLayoutGroup>();
    layout.spacing = 15.0f;
    layout.childAlignment = ChildAlignment::Center;
    return {animator, row};
}

Template FillBar(std::string name, glm::vec4 color) {
    return Template(std::move(name), [color](GameObject& root) {
        Stretch(root);
        Slider& slider = root.AddComponent<Slider>();
        GameObject& foreground = Child(root, "Foreground");
        UiRect& fillRect = Stretch(foreground);
        Image& image = Fill(foreground, color, 11.0f, false);
        slider.SetFillRect(&fillRect);
        root.AddComponent<UIProgressBar>(&slider, &image);
    });
}

}  // namespace

std::shared_ptr<const AnimatorController> MakeScreenAnimatorController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        AnimatorController c;
        c.name = "Screen";
        c.parameters = {
            {.name = "Active", .type = AnimatorParameterType::Bool, .defaultBool = true}};
        AnimatorLayer layer;
        layer.states = {
            {.name = "Enter", .duration = 0.25f},
            {.name = "Shown", .duration = 1.0f},
            {.name = "Exit",
             .duration = 0.2f,
             .events = {{.name = "OnExitAnimationCompleted", .normalizedTime = 1.0f}}},
        };
        layer.transitions = {
            {.to = "Exit",
             .conditions = {{.parameter = "Active", .mode = AnimatorConditionMode::IfNot}}},
            {.from = "Enter", .to = "Shown", .exitTime = 1.0f},
            {.from = "Exit",
             .to = "Enter",
             .conditions = {{.parameter = "Active", .mode = AnimatorConditionMode::If}}},
        };
        layer.defaultState = "Enter";
        c.layers = {std::move(layer)};
        return std::make_shared<const AnimatorController>(std::move(c));
    }();
    return controller;
}

Template MakeFillBarTemplate() {
    return FillBar("FillBar", kWhite);
}

Template MakeUnownedFillBarTemplate() {
    return FillBar("FillBarUnowned", kUnownedBar);
}

Template MakeInGameCanvasTemplate() {
    return Template("InGameCanvas", [](GameObject& root) {
        ScreenCanvas(root, sort_order::kHud);
        // The HUD never catches the pointer: touches under it paint the arena. The stage heads
        // it; the percentages belong to the territory bar and the meter's caption sits on the
        // meter's own row, so no two numbers read as the same kind.
        GameObject& stage = Child(root, "StageCaption");
        Place(stage, {0.5f, 0.0f}, {0.0f, 30.0f}, {300.0f, 44.0f});
        // Landscape keeps the rows and packs them closer, as height is what the field lacks.
        PlaceWide(stage, {0.5f, 0.0f}, {0.0f, 24.0f}, {300.0f, 40.0f});
        stage.AddComponent<StageCaption>(&Label(stage, "STAGE 1", 34.0f, kSlateInk, true));

        GameObject& territory = Child(root, "TerritoryBar");
        Place(territory, {0.5f, 0.0f}, {0.0f, 74.0f}, {470.0f, 28.0f});
        PlaceWide(territory, {0.5f, 0.0f}, {0.0f, 62.0f}, {470.0f, 28.0f});
        Fill(territory, kTrack, 14.0f, false);
        GameObject& bars = Child(territory, "Bars");
        Stretch(bars, 4.0f);
        // Where the human's share wins the level, with its number below and the human's share
        // just before it.
        GameObject& goal = Child(bars, "GoalMark");
        Place(goal, {kWinShare, 0.5f}, {0.0f, 0.0f}, {4.0f, 34.0f});
        Fill(goal, kSlateInk, 2.0f, false);
        GameObject& goalText = Child(bars, "GoalText");
        Place(goalText, {kWinShare, 1.0f}, {0.0f, 18.0f}, {64.0f, 26.0f});
        Label(goalText, "95%", 19.0f, kMutedInk, true);
        GameObject& shareObject = Child(bars, "ShareText");
        Place(shareObject, {kWinShare, 1.0f}, {-36.0f, 18.0f}, {110.0f, 28.0f}, {1.0f, 0.5f});
        Text& shareText = Label(shareObject, "0%", 24.0f, kSlateInk, true);
        shareText.alignment = TextAlign::Right;

        // The meter's row starts right of the settings button, its caption first; both keep to
        // the middle, so a wide screen does not pull them apart.
        GameObject& caption = Child(root, "LevelCaption");
        Place(caption, {0.5f, 0.0f}, {-182.0f, 146.0f}, {104.0f, 30.0f}, {0.0f, 0.5f});
        PlaceWide(caption, {0.5f, 0.0f}, {-205.0f, 124.0f}, {104.0f, 30.0f}, {0.0f, 0.5f});
        Text& levelText = Label(caption, "LEVEL 1", 20.0f, kMutedInk, true);
        levelText.alignment = TextAlign::Left;
        GameObject& meter = Child(root, "UpgradeMeter");
        Place(meter, {0.5f, 0.0f}, {235.0f, 146.0f}, {320.0f, 26.0f}, {1.0f, 0.5f});
        PlaceWide(meter, {0.5f, 0.0f}, {205.0f, 124.0f}, {296.0f, 26.0f}, {1.0f, 0.5f});
        Fill(meter, kTrack, 13.0f, false);
        Slider& slider = meter.AddComponent<Slider>();
        GameObject& fillArea = Child(meter, "FillArea");
        Stretch(fillArea, 4.0f);
        GameObject& fill = Child(fillArea, "Fill");
        UiRect& fillRect = Stretch(fill);
        Image& fillImage = Fill(fill, kWhite, 10.0f, false);
        slider.SetFillRect(&fillRect);

        root.AddComponent<InGameCanvas>(InGameCanvasParts{
            .fillBarTemplate = MakeFillBarTemplate(),
            .fillBarTemplatePlayer = MakeUnownedFillBarTemplate(),
            .fillBarParent = &bars,
            .currentLevelProgressSlider = &slider,
            .levelOnText = &levelText,
            .fillImage = &fillImage,
            .shareText = &shareText,
        });
        root.SetActive(false);
    });
}

Template MakeUpgradeButtonTemplate(UpgradeButtonLook look) {
    return Template("UpgradeButton_" + look.upgradeString, [look](GameObject& root) {
        std::shared_ptr<ScriptableTurretUpgrade> upgrade = Upgrades().Find(look.upgradeString);
        if (upgrade == nullptr) {
            LogError("Upgrade button template '" + root.Name() + "': no upgrade asset '" +
                     look.upgradeString + "'; a press takes nothing");
        }
        Stretch(root);
        Button& button = root.AddComponent<Button>();
        Animator& animator = ScreenAnimator(root, UpgradeButtonController());

        GameObject& bottom = Child(root, "Bottom");
        Stretch(bottom);
        Image& bottomImage = Fill(bottom, look.bottomColor, 22.0f, true);
        Image& topImage = RaisedTop(root, look.topColor);
        GameObject& top = topImage.GetGameObject();
        if (!look.icon.empty()) {
            GameObject& icon = Child(top, "Icon");
            Place(icon, {0.5f, 0.36f}, {0.0f, 0.0f}, {92.0f, 92.0f});
            Fill(icon, kWhite, 0.0f, false).sprite = look.icon;
        }
        GameObject& title = Child(top, "Title");
        Place(title, {0.5f, 0.72f}, {0.0f, 0.0f}, {150.0f, 34.0f});
        // Sized so the longest title keeps clear of the card's edges.
        Label(title, look.title, 20.0f, kWhite, true);
        GameObject& level = Child(top, "Level");
        Place(level, {0.5f, 0.89f}, {0.0f, 0.0f}, {150.0f, 28.0f});
        Text& levelText = Label(level, look.caption, 20.0f, kWhite, false);

        UpgradeButton& upgradeButton = root.AddComponent<UpgradeButton>(
            std::move(upgrade), UpgradeButtonParts{.levelText = &levelText,
                                                   .anim = &animator,
                                                   .backgroundImageBottom = &bottomImage,
                                                   .backgroundImageTop = &topImage});
        CallOnClick(button, upgradeButton, &UpgradeButton::OnButtonPressed);
    });
}

Template MakeUnlockCanvasTemplate() {
    return Template("UnlockCanvas", [](GameObject& root) {
        const ChoiceScreen screen =
            MakeChoiceScreen(root, "CHOOSE AN UPGRADE", 500.0f, 40.0f, "Slots", 230.0f);
        UnlockCanvasParts parts;
        parts.anim = &screen.animator;
        for (int i = 0; i < UnlockCanvas::kSlotCount; ++i) {
            GameObject& frame = Child(screen.row, "Slot" + std::to_string(i + 1));
            Place(frame, {0.0f, 0.0f}, {0.0f, 0.0f}, {160.0f, 230.0f});
            Fill(frame, kSlotFrame, 26.0f, false);
            GameObject& spawn = Child(frame, "Spawn");
            Stretch(spawn, 6.0f);
            frame.SetActive(false);
            parts.mainParents[i] = &frame;
            parts.spawns[i] = &spawn;
        }
        root.AddComponent<UnlockCanvas>(parts);
        root.SetActive(false);
    });
}

Template MakeSpecialItemCanvasTemplate() {
    return Template("SpecialItemCanvas", [](GameObject& root) {
        struct Choice {
            SpecialShotType type;
            std::string_view title;
            /// What the shot does, in one line a player reads before choosing.
            std::string_view description;
            std::string_view icon;
            glm::vec4 top;
            glm::vec4 bottom;
        };
        static constexpr std::array<Choice, 3> kChoices = {{
            // Named after what every turret of the level then fires.
            {SpecialShotType::Shotgun,
             "BOUNCY",
             "Bounce off walls",
             "Shotgun",
             {0.98f, 0.55f, 0.20f, 1.0f},
             {0.72f, 0.34f, 0.10f, 1.0f}},
            {SpecialShotType::Triple,
             "ROLLER",
             "Roll wide strips",
             "Triple",
             {0.36f, 0.80f, 0.42f, 1.0f},
             {0.20f, 0.55f, 0.26f, 1.0f}},
            {SpecialShotType::Sniper,
             "HEAVY",
             "Twice the size",
             "Sniper",
             {0.62f, 0.44f, 0.96f, 1.0f},
             {0.40f, 0.26f, 0.70f, 1.0f}},
        }};
        const ChoiceScreen screen =
            MakeChoiceScreen(root, "CHOOSE A SPECIAL SHOT", 520.0f, 36.0f, "Choices", 236.0f);
        SpecialItemCanvasParts parts;
        parts.anim = &screen.animator;
        for (std::size_t i = 0; i < kChoices.size(); ++i) {
            const Choice& choice = kChoices[i];
            GameObject& object = Child(screen.row, "SpecialTurret" + std::to_string(i));
            Place(object, {0.0f, 0.0f}, {0.0f, 0.0f}, {160.0f, 236.0f});
            Fill(object, choice.bottom, 22.0f, true);
            GameObject& top = RaisedTop(object, choice.top).GetGameObject();
            GameObject& icon = Child(top, "Icon");
            Place(icon, {0.5f, 0.32f}, {0.0f, 0.0f}, {84.0f, 84.0f});
            Fill(icon, kWhite, 0.0f, false).sprite = std::string(choice.icon);
            GameObject& label = Child(top, "Title");
            Place(label, {0.5f, 0.66f}, {0.0f, 0.0f}, {150.0f, 34.0f});
            Label(label, std::string(choice.title), 24.0f, kWhite, true);
            GameObject& description = Child(top, "Description");
            Place(description, {0.5f, 0.85f}, {0.0f, 0.0f}, {152.0f, 28.0f});
            Label(description, std::string(choice.description), 18.0f, kWhite, false);
            Button& button = object.AddComponent<Button>();
            SpecialTurretButton& special = object.AddComponent<SpecialTurretButton>(choice.type);
            CallOnClick(button, special, &SpecialTurretButton::ActivateThis);
            parts.allButtons.push_back(&special);
        }
        root.AddComponent<SpecialItemCanvas>(std::move(parts));
        root.SetActive(false);
    });
}

}  // namespace cf
